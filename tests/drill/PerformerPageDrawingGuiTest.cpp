// Performers drawn on a page through a graphics context, as the print-layout page paints them: the
// marker pictures and label sizes that later paints reuse must follow the performer's colour,
// marker, label and font.
#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "drill/Performer.h"
#include "drill/PerformerPageCache.h"
#include "ensemble/PerformerListSingleton.h"
#include "support/DrillBuilder.h"
#include "support/FakeServices.h"

namespace performer_page_drawing_test
{
constexpr int kSide = 200;
// The performer stands at the canvas origin, drawn at this device point.
constexpr int kCentre = 100;

// Marker pictures 64 pixels square on white: "Square.png" is filled with the colour, any other
// marker only has its top quarter filled.
class PaintingWindows : public zeq::test::FakeWindowServices
{
public:
    wxBitmap CreatePerformerMarkerBitmap(const wxString& markerFile, const wxColour& colour) override
    {
        wxBitmap bitmap(64, 64, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(colour));
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(0, 0, 64, markerFile == "Square.png" ? 64 : 16);
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    }
};

class PageDrawing : public ::testing::Test
{
protected:
    PaintingWindows windows;
    std::shared_ptr<Performer> performer;

    void SetUp() override
    {
        zeq::test::DrillBuilder builder;
        builder.Sets(1).Performers(1);
        builder.Build();
        performer = builder.GetPerformers().front();
        performer->SetMarker("Square.png");
        performer->SetColour(*wxRED);
        performer->SetTag("");
    }
    void TearDown() override { PerformerPageCache::Clear(); }

    // One paint of the roster's page on a white picture; enlarged as for PDF labels.
    wxImage Paint(bool enlarged = false)
    {
        wxBitmap bitmap(kSide, kSide, 24);
        {
            wxMemoryDC memory(bitmap);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            wxGCDC dc(memory);
            dc.SetDeviceOrigin(kCentre, kCentre);
            PerformerListSingleton::Instance()->DrawAllPerformersDC(&dc, enlarged, -1, -1, nullptr,
                                                                     dc.GetGraphicsContext());
        }
        return bitmap.ConvertToImage();
    }

    static wxColour At(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
};

// The marker covers 32 x 32 pixels around the performer: (84, 84) to (116, 116).
TEST_F(PageDrawing, APaintAfterAColourOrMarkerChangeShowsTheNewMarker)
{
    EXPECT_EQ(At(Paint(), 110, 110), *wxRED);
    const size_t kept = PerformerPageCache::GetBitmapCount();
    EXPECT_GE(kept, 1u);
    EXPECT_EQ(At(Paint(), 110, 110), *wxRED);
    EXPECT_EQ(PerformerPageCache::GetBitmapCount(), kept) << "a repeated paint draws the kept picture";

    performer->SetColour(*wxBLUE);
    EXPECT_EQ(At(Paint(), 110, 110), *wxBLUE);

    performer->SetMarker("Band.png");
    const wxImage band = Paint();
    EXPECT_EQ(At(band, 110, 110), *wxWHITE);
    EXPECT_EQ(At(band, 110, 88), *wxBLUE);

    performer->SetColour(*wxGREEN);
    EXPECT_EQ(At(Paint(), 110, 88), *wxGREEN);
}

// The label is centred on the performer by its measured width, in whichever font it is drawn.
TEST_F(PageDrawing, LabelsStayCentredWhenTheTextOrTheFontChanges)
{
    performer->SetColour(*wxWHITE);
    auto inkCentre = [](const wxImage& image) {
        int left = kSide;
        int right = -1;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (image.GetRed(x, y) < 128)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right < left ? -1.0 : (left + right) / 2.0;
    };
    for (const char* tag : {"WWWW", "W", "MMMMMMMM"})
    {
        performer->SetTag(tag);
        for (const bool enlarged : {false, true, false, true})
            EXPECT_NEAR(inkCentre(Paint(enlarged)), kCentre, 3.0) << tag << (enlarged ? " enlarged" : "");
    }
}
} // namespace performer_page_drawing_test
