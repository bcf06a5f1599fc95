// Kept text layouts against the graphics context's own text drawing: the same pixels whatever the
// text, font and scale, a layout shaped once for repeated draws and again after any of them
// changes, and a refusal wherever the kept layout would not draw what the context draws.
#include <functional>

#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "platform/TextLayoutCache.h"

namespace text_layout_cache_test
{
constexpr int kWidth = 240;
constexpr int kHeight = 80;

// A white picture with whatever draw puts on its graphics context.
wxImage Picture(const std::function<void(wxGraphicsContext&)>& draw)
{
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDC dc(memory);
        wxGraphicsContext* context = dc.GetGraphicsContext();
        if (context != nullptr)
            draw(*context);
    }
    return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

bool HasInk(const wxImage& image)
{
    for (int i = 0; i < 3 * image.GetWidth() * image.GetHeight(); ++i)
        if (image.GetData()[i] < 128)
            return true;
    return false;
}

struct Draw
{
    const char* text;
    int pixels; // font height
    double scale;
    size_t shaped = 0; // layouts the first of two draws shapes
};

class TextLayouts : public ::testing::Test
{
protected:
    void TearDown() override { TextLayoutCache::Clear(); }

    static wxFont Font(int pixels)
    {
        wxFont font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
        font.SetPixelSize(wxSize(0, pixels));
        return font;
    }
    // The context's own drawing of the text, and the kept layout's (which must take it).
    static wxImage Own(const Draw& d)
    {
        return Picture([&](wxGraphicsContext& context) {
            context.Scale(d.scale, d.scale);
            context.SetFont(Font(d.pixels), *wxBLACK);
            context.DrawText(wxString::FromUTF8(d.text), 7.3, 11.6);
        });
    }
    static wxImage Kept(const Draw& d, const wxColour& colour = *wxBLACK)
    {
        return Picture([&](wxGraphicsContext& context) {
            context.Scale(d.scale, d.scale);
            EXPECT_TRUE(TextLayoutCache::Begin(context));
            EXPECT_TRUE(TextLayoutCache::DrawText(context, Font(d.pixels), colour, wxString::FromUTF8(d.text), 7.3,
                                                  11.6));
            TextLayoutCache::End();
        });
    }
};

// Each draw in turn, twice: the second draw never shapes; the first shapes a text that has not been
// drawn since the font or the scale last changed.
TEST_F(TextLayouts, KeptLayoutsDrawWhatTheContextDrawsAndAreShapedAgainOnlyAfterAChange)
{
    const Draw draws[] = {
        {"B12", 14, 1.0, 1}, {"A7", 14, 1.0, 1}, {"B12", 14, 1.0, 0},
        {"A7", 20, 1.0, 1},  // another font
        {"A7", 20, 0.45, 1}, // another scale
        {"B12", 14, 2.0, 1}, {"Zo\xC3\xAB", 14, 1.0, 1}, {"B12", 14, 1.0, 1}, {"Zo\xC3\xAB", 14, 1.0, 0},
    };
    for (const Draw& d : draws)
    {
        const std::string what = std::string(d.text) + " " + std::to_string(d.pixels) + " x" + std::to_string(d.scale);
        const wxImage own = Own(d);
        ASSERT_TRUE(HasInk(own)) << what;
        const size_t before = TextLayoutCache::GetShapedCount();
        EXPECT_TRUE(SamePixels(Kept(d), own)) << what;
        EXPECT_EQ(TextLayoutCache::GetShapedCount() - before, d.shaped) << what;
        EXPECT_TRUE(SamePixels(Kept(d), own)) << what << " (kept)";
        EXPECT_EQ(TextLayoutCache::GetShapedCount() - before, d.shaped) << what << " (kept)";
    }
}

TEST_F(TextLayouts, TheColourIsTheOneAskedForAtEveryDraw)
{
    const Draw d{"M", 40, 1.0};
    for (const wxColour& colour : {*wxRED, *wxBLUE})
    {
        const wxImage image = Kept(d, colour);
        bool found = false;
        for (int y = 0; y < kHeight && !found; ++y)
            for (int x = 0; x < kWidth && !found; ++x)
                found = wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) == colour;
        EXPECT_TRUE(found) << colour.GetAsString().utf8_str();
    }
}

// Refused draws leave the picture untouched, for the caller to draw.
TEST_F(TextLayouts, RefusesOtherContextsSeveralLinesAndDecoratedFonts)
{
    wxFont underlined = wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    underlined.SetUnderlined(true);
    const wxImage blank = Picture([](wxGraphicsContext&) {});
    const wxImage image = Picture([&](wxGraphicsContext& context) {
        const wxFont plain(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
        EXPECT_FALSE(TextLayoutCache::DrawText(context, plain, *wxBLACK, "not begun", 5, 5));
        ASSERT_TRUE(TextLayoutCache::Begin(context));
        EXPECT_FALSE(TextLayoutCache::DrawText(context, plain, *wxBLACK, "two\nlines", 5, 5));
        EXPECT_FALSE(TextLayoutCache::DrawText(context, underlined, *wxBLACK, "under", 5, 5));
        EXPECT_FALSE(TextLayoutCache::DrawText(context, plain, *wxBLACK, "", 5, 5));
        TextLayoutCache::End();
        EXPECT_FALSE(TextLayoutCache::DrawText(context, plain, *wxBLACK, "ended", 5, 5));
    });
    EXPECT_TRUE(SamePixels(image, blank));
}
} // namespace text_layout_cache_test
