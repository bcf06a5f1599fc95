// The print-layout page's arithmetic without a window: the sheet and margins for a drawing
// context, the page zoom, the field-to-page transform and its inverse, and the count ruler.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "print/PrintCountRuler.h"
#include "print/PrintPageLayout.h"

namespace printpagelayout_test
{
PrintPageLayout::Paper Letter(bool landscape)
{
    PrintPageLayout::Paper paper;
    paper.sizeMm = wxSize(216, 279);
    paper.marginTopLeftMm = wxPoint(10, 10);
    paper.marginBottomRightMm = wxPoint(10, 10);
    paper.landscape = landscape;
    return paper;
}

TEST(PrintPageLayout, LetterPagesFillTheContextHeight)
{
    const PrintPageLayout landscape = PrintPageLayout::Compute(Letter(true), wxSize(1500, 1000), 8.0f, 15.0f);
    EXPECT_NEAR(landscape.pageScale, 1000.0 / 216.0, 1e-9);
    EXPECT_NEAR(landscape.pageScale, 4.6296, 1e-4);
    EXPECT_EQ(landscape.pageWidth, 1291);
    EXPECT_EQ(landscape.marginTopLeft, wxPoint(46, 46));
    EXPECT_EQ(landscape.marginBottomRight, wxPoint(46, 46));
    EXPECT_EQ(landscape.printableWidth, 1199);
    EXPECT_EQ(landscape.printableHeight, 908);
    // A 360 x 160 ft field with major lines 15 ft apart: 160 + 4.5 * 15 = 227.5 feet of depth.
    EXPECT_NEAR(landscape.zoom, 908.0 / 227.5, 1e-9);

    const PrintPageLayout portrait = PrintPageLayout::Compute(Letter(false), wxSize(1500, 1000), 8.0f, 15.0f);
    EXPECT_NEAR(portrait.pageScale, 1000.0 / 279.0, 1e-9);
    EXPECT_EQ(portrait.pageWidth, 774);
}

TEST(PrintPageLayout, DegenerateInputsGiveFiniteLayouts)
{
    PrintPageLayout::Paper flat = Letter(false);
    flat.sizeMm = wxSize(216, 0);
    const PrintPageLayout noHeight = PrintPageLayout::Compute(flat, wxSize(100, 100), 8.0f, 7.5f);
    EXPECT_DOUBLE_EQ(noHeight.pageScale, 100.0);
    const PrintPageLayout noDepth = PrintPageLayout::Compute(Letter(true), wxSize(100, 100), 0.0f, 0.0f);
    EXPECT_DOUBLE_EQ(noDepth.zoom, 1.0);
}

PrintPagePlacement Placement(double zoom, double scaleX, double scaleY)
{
    PrintPagePlacement placement;
    placement.half = VECTOR2(18.0f, 8.0f);
    placement.majorDepthFeet = 15.0f;
    placement.scaleX = scaleX;
    placement.scaleY = scaleY;
    placement.origin = VECTOR2(40.0f, -25.0f);
    placement.zoom = zoom;
    return placement;
}

TEST(PrintPageLayout, DeviceToFieldInvertsFieldToDevice)
{
    const PrintPagePlacement placement = Placement(908.0 / 227.5, 0.1, 0.13);
    for (const VECTOR3& p : {VECTOR3(0, 0, 0), VECTOR3(-18, 8, 0), VECTOR3(7.25f, -3.5f, 0), VECTOR3(18, -8, 0)})
    {
        const VECTOR3 back = placement.DeviceToField(placement.FieldToDevice(p));
        EXPECT_NEAR(back.v[0], p.v[0], 1e-4) << p.v[0];
        EXPECT_NEAR(back.v[1], p.v[1], 1e-4) << p.v[1];
    }
    // The back-left corner with the origin at zero lies one major distance below the canvas top.
    PrintPagePlacement atZero = placement;
    atZero.origin = VECTOR2();
    const VECTOR3 corner = atZero.FieldToDevice(VECTOR3(-18.0f, 8.0f, 0.0f));
    EXPECT_NEAR(corner.v[0], 0.0, 1e-4);
    EXPECT_NEAR(corner.v[1], 1.5 * 100.0 * 0.13 * atZero.zoom, 1e-3);
    // The page centre round trip: the origin for a canvas point puts it back under that point.
    double x = 0, y = 0;
    placement.GetCanvasPointAt(600, 450, x, y);
    PrintPagePlacement moved = placement;
    moved.origin = placement.OriginForCanvasPointAt(600, 450, x, y);
    EXPECT_NEAR(moved.origin.v[0], placement.origin.v[0], 1e-3);
    EXPECT_NEAR(moved.origin.v[1], placement.origin.v[1], 1e-3);
}

TEST(PrintPageLayout, ZeroZoomOrScaleGivesNoNaN)
{
    for (const PrintPagePlacement& placement : {Placement(0.0, 0.1, 0.1), Placement(4.0, 0.0, 0.1), Placement(4.0, 0.1, 0.0)})
    {
        const VECTOR3 p = placement.DeviceToField(VECTOR3(300.0f, 200.0f, 0.0f));
        EXPECT_TRUE(std::isfinite(p.v[0]) && std::isfinite(p.v[1]));
        EXPECT_TRUE(std::isfinite(placement.DeviceToFieldLength(50.0f)));
        double x = 1, y = 1;
        placement.GetCanvasPointAt(10, 10, x, y);
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
        const VECTOR2 o = placement.OriginForCanvasPointAt(10, 10, 5, 5);
        EXPECT_TRUE(std::isfinite(o.v[0]) && std::isfinite(o.v[1]));
    }
    EXPECT_EQ(Placement(0.0, 0.1, 0.1).DeviceToField(VECTOR3(5, 5, 0)).v[1], -9.5f);
    EXPECT_EQ(Placement(4.0, 0.1, 0.0).DeviceToFieldLength(50.0f), 0.0f);
}

// ---- The count ruler ----

using Kind = PrintCountRuler::Kind;

// The ruler's items of one kind as (x in ticks from the left end, set, subset).
struct Seen
{
    int step;
    int set;
    int subset;
    bool operator==(const Seen& o) const { return step == o.step && set == o.set && subset == o.subset; }
};

std::vector<Seen> Of(const std::vector<PrintCountRuler::Item>& items, Kind kind, int tick)
{
    std::vector<Seen> out;
    for (const PrintCountRuler::Item& item : items)
        if (item.kind == kind)
            out.push_back({item.x / tick, item.set, item.subset});
    return out;
}

std::vector<int> Steps(const std::vector<PrintCountRuler::Item>& items, Kind kind, int tick)
{
    std::vector<int> out;
    for (const Seen& s : Of(items, kind, tick))
        out.push_back(s.step);
    return out;
}

std::vector<int> Range(int from, int to)
{
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

PrintCountRuler::Input Ruler(std::vector<std::vector<int>> counts, int set, int subset, bool halt = false)
{
    PrintCountRuler::Input input;
    input.subsetCounts = std::move(counts);
    input.set = set;
    input.subset = subset;
    input.subsetIsHalt = halt;
    input.tick = 10;
    input.left = 0;
    return input;
}

TEST(PrintCountRuler, TheRulerShowsTheCountsAroundThePage)
{
    constexpr int t = 10;
    {
        // One set: its tick, label and marker at the right end of a full ruler.
        const auto items = PrintCountRuler::Layout(Ruler({{8}}, 1, 0));
        EXPECT_EQ(Steps(items, Kind::SetTick, t), std::vector<int>{16});
        EXPECT_EQ(Steps(items, Kind::Marker, t), std::vector<int>{16});
        EXPECT_TRUE(Of(items, Kind::CountTick, t).empty());
    }
    {
        // Set 1 of 20 counts before set 2: ticks 1-13, dots at 14 and 15, a blank step, set 2.
        const auto items = PrintCountRuler::Layout(Ruler({{20}, {8}}, 1, 0));
        EXPECT_EQ(Steps(items, Kind::CountTick, t), Range(1, 13));
        EXPECT_EQ(Steps(items, Kind::FirstDot, t), std::vector<int>{14});
        EXPECT_EQ(Steps(items, Kind::SecondDot, t), std::vector<int>{15});
        EXPECT_EQ(Of(items, Kind::SetTick, t), (std::vector<Seen>{{0, 1, 0}, {16, 2, 0}}));
        EXPECT_EQ(Steps(items, Kind::Marker, t), std::vector<int>{0});
    }
    {
        // A middle set of 6 after one of 12: dots at 5 and 6 of the first, ticks for 7-12, then
        // all six counts of the page's set; the marker at its tick.
        const auto items = PrintCountRuler::Layout(Ruler({{12}, {6}, {8}}, 2, 0));
        const int left = 16 - 14;
        EXPECT_EQ(Steps(items, Kind::FirstDot, t), std::vector<int>{left + 1});
        EXPECT_EQ(Steps(items, Kind::SecondDot, t), std::vector<int>{left + 2});
        EXPECT_EQ(Steps(items, Kind::CountTick, t), Range(left + 3, left + 14));
        EXPECT_EQ(Of(items, Kind::Marker, t), (std::vector<Seen>{{left + 8, 2, 0}}));
    }
    {
        // A 24-count set whose earlier subsets hold 9: count 1 skipped, dots at 2 and 3, ticks
        // 4-9, the subset's marker, ticks 10-14, dots at 15 and 16, a blank step, the next set.
        const auto items = PrintCountRuler::Layout(Ruler({{9, 15}, {8}}, 1, 1));
        EXPECT_EQ(Steps(items, Kind::FirstDot, t), (std::vector<int>{1, 14}));
        EXPECT_EQ(Steps(items, Kind::SecondDot, t), (std::vector<int>{2, 15}));
        EXPECT_EQ(Steps(items, Kind::CountTick, t), Range(3, 13));
        EXPECT_EQ(Of(items, Kind::Marker, t), (std::vector<Seen>{{8, 1, 1}}));
        EXPECT_EQ(Of(items, Kind::SetTick, t).back(), (Seen{16, 2, 0}));
    }
    {
        // A halt subset: only the warning.
        const auto items = PrintCountRuler::Layout(Ruler({{4, 4}, {8}}, 1, 1, true));
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items.front().kind, Kind::HaltWarning);
    }
    {
        // A subset of the last set: its counts and marker, and nothing of a set after it.
        const auto items = PrintCountRuler::Layout(Ruler({{8}, {4, 4}}, 2, 1));
        EXPECT_EQ(Of(items, Kind::Marker, t), (std::vector<Seen>{{12, 2, 1}}));
        EXPECT_EQ(Steps(items, Kind::CountTick, t), Range(9, 16));
        for (const PrintCountRuler::Item& item : items)
            EXPECT_LE(item.set, 2);
    }
}
} // namespace printpagelayout_test
