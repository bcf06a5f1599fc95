// A performer drawn on a device context (the print layout, printing and PDF): where its marker
// picture lands for the two marker heights, and where its label lies against its offset. The
// drawings are read back from a memory bitmap.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "support/FakeServices.h"

namespace performer_dc_gui_test
{
constexpr int kSide = 400;
const wxPoint kOrigin(200, 200);

// Marker pictures of a chosen height, solid blue; the canvas origin at the bitmap's centre.
class MarkerWindows : public zeq::test::FakeWindowServices
{
public:
    int markerHeight = 64;
    wxBitmap CreatePerformerMarkerBitmap(const wxString&, const wxColour&) override
    {
        wxBitmap bitmap(64, markerHeight, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLUE_BRUSH);
        dc.Clear();
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    }
    wxPoint GetCanvasImageOrigin() override { return kOrigin; }
};

struct Box
{
    int left = kSide, top = kSide, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
    double CentreX() const { return (left + right + 1) / 2.0; }
    double CentreY() const { return (top + bottom + 1) / 2.0; }
};

// The bounding box of the pixels that pass the test.
template <class Test> Box Find(const wxBitmap& bitmap, Test test)
{
    const wxImage image = bitmap.ConvertToImage();
    Box box;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (test(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
            {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

bool IsBlue(int r, int g, int b)
{
    return b > 200 && r < 100 && g < 100;
}

bool IsInk(int r, int g, int b)
{
    return r + g + b < 3 * 128;
}

class PerformerOnDc : public ::testing::Test
{
protected:
    MarkerWindows windows;
    std::shared_ptr<Performer> performer;

    void SetUp() override
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        sets->ClearSetList();
        sets->AddNewSet(8, -1, false, true);
        sets->SetCurrentSetAndCount(1, 0);
        performer = std::make_shared<Performer>();
        performer->SetName("1");
        performer->SetTag("B12");
        performer->SetPositionFromVector(VECTOR3(0.5f, -0.25f, 0.0f), 1, 0);
        performer->MoveToSubsetStart(1, 0);
    }

    void TearDown() override
    {
        performer.reset();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::Instance()->ClearSetList();
    }

    // The performer's pixel position: one field unit is 100 pixels, y grows down the page.
    wxPoint Pixel() const { return wxPoint(kOrigin.x + 50, kOrigin.y + 25); }

    wxBitmap Blank() const
    {
        wxBitmap bitmap(kSide, kSide, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return bitmap;
    }

    // The marker alone: the label is drawn without a tag.
    Box MarkerOfHeight(int height)
    {
        windows.markerHeight = height;
        performer->SetMarker(wxS("marker.png"));
        performer->SetTag("");
        wxBitmap canvas = Blank();
        {
            wxMemoryDC dc(canvas);
            performer->Draw(dc, 1, 0, false, false, nullptr, nullptr);
        }
        return Find(canvas, IsBlue);
    }
};

TEST_F(PerformerOnDc, AnEightyPixelMarkerSitsSixteenPixelsBelowASixtyFourPixelOne)
{
    const Box square = MarkerOfHeight(64);
    const Box tall = MarkerOfHeight(80);
    ASSERT_FALSE(square.Empty());
    ASSERT_FALSE(tall.Empty());
    // Both are drawn at half size; the 64-pixel picture is centred on the performer.
    EXPECT_NEAR(square.bottom - square.top + 1, 32, 1);
    EXPECT_NEAR(tall.bottom - tall.top + 1, 40, 1);
    EXPECT_NEAR(square.CentreX(), Pixel().x, 1.0);
    EXPECT_NEAR(square.CentreY(), Pixel().y, 1.0);
    EXPECT_NEAR(tall.CentreX(), square.CentreX(), 0.5);
    EXPECT_NEAR(tall.CentreY() - square.CentreY(), 16.0, 1.0);
}

TEST_F(PerformerOnDc, TheLabelCentresOnThePositionLessXPlusYOfItsOffset)
{
    // The ink of the tag drawn at a known point, as a reference for its drawn extent.
    const wxString tag = wxS("B12");
    wxBitmap reference = Blank();
    wxCoord w = 0;
    wxCoord h = 0;
    {
        wxMemoryDC dc(reference);
        dc.SetFont(*wxNORMAL_FONT);
        dc.SetTextForeground(*wxBLACK);
        dc.GetTextExtent(tag, &w, &h);
        dc.DrawText(tag, 100, 100);
    }
    const Box referenceInk = Find(reference, IsInk);
    ASSERT_FALSE(referenceInk.Empty());

    // Offsets in every quadrant, the default length among them.
    const VECTOR2 directions[] = {VECTOR2(0.0f, 1.0f), VECTOR2(0.6f, -0.8f), VECTOR2(-1.0f, 0.0f)};
    const float lengths[] = {40.0f, 60.0f, 25.0f};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(performer->SetLabel(directions[i], lengths[i], 1, 0));
        const VECTOR2 offset = performer->GetLabelOffset(1, 0);
        wxBitmap canvas = Blank();
        {
            wxMemoryDC dc(canvas);
            dc.SetFont(*wxNORMAL_FONT);
            // Without a pen the leader line leaves no ink, so only the tag is found.
            dc.SetPen(*wxTRANSPARENT_PEN);
            performer->DrawLabelDc(dc, 1, 0, Pixel().x, Pixel().y, false);
        }
        const Box ink = Find(canvas, IsInk);
        ASSERT_FALSE(ink.Empty()) << i;
        // The tag's extent, placed where its ink was found, is centred on (x - ox, y + oy).
        const double centreX = ink.left - referenceInk.left + 100 + w / 2.0;
        const double centreY = ink.top - referenceInk.top + 100 + h / 2.0;
        EXPECT_NEAR(centreX, Pixel().x - offset.v[0], 1.0) << i;
        EXPECT_NEAR(centreY, Pixel().y + offset.v[1], 1.0) << i;
        EXPECT_EQ(ink.right - ink.left, referenceInk.right - referenceInk.left) << i;
    }
}
} // namespace performer_dc_gui_test
