#include <gtest/gtest.h>

#include "forms/WidgetSkew.h"
#include "forms/WidgetSlant.h"
#include "platform/GlRecorder.h"

TEST(WidgetSlantTest, SetBoxAndMapping)
{
    WidgetSlant w;
    VECTOR3 p(0, 0, 0);
    std::vector<VECTOR3*> points{&p};
    w.ToRelative(&points);
    EXPECT_EQ(p, VECTOR3(0, 0.5f, 0));
    w.FromRelative(&points);
    EXPECT_EQ(p, VECTOR3(0, 0, 0));

    w.SetBox(VECTOR3(4, 3, 0), VECTOR3(-2, -1, 0));
    EXPECT_EQ(w.GetCorner(0), VECTOR2(4, 3));
    EXPECT_EQ(w.GetCorner(1), VECTOR2(-2, 3));
    EXPECT_EQ(w.GetCorner(2), VECTOR2(4, -1));
    EXPECT_EQ(w.GetCorner(3), VECTOR2(-2, -1));
    EXPECT_EQ(w.GetWidth(), 6.0);
    EXPECT_EQ(w.GetHeight(), 4.0);
}

TEST(WidgetSlantTest, EdgeDragFollowsThePointerFromItsAnchor)
{
    WidgetSlant w;
    VECTOR3 p(0, 0, 0);
    std::vector<VECTOR3*> points{&p};
    w.DragWithAnchor(VECTOR3(2, 0, 0), WidgetSlant::kEdgeTop, &points, VECTOR2(0, 0));
    EXPECT_EQ(w.GetCorner(0), VECTOR2(3, 1));
    EXPECT_EQ(w.GetCorner(1), VECTOR2(1, 1));
    EXPECT_EQ(p, VECTOR3(1, 0, 0));
    // The same edge keeps its anchor: the total movement counts, nothing accumulates.
    w.DragWithAnchor(VECTOR3(1, 0, 0), WidgetSlant::kEdgeTop, nullptr, VECTOR2(5, 5));
    EXPECT_EQ(w.GetCorner(0), VECTOR2(2, 1));
    // Another name moves nothing.
    w.DragWithAnchor(VECTOR3(4, 4, 0), 999, nullptr, VECTOR2(0, 0));
    EXPECT_EQ(w.GetCorner(0), VECTOR2(2, 1));
    w.Reset();
    EXPECT_EQ(w.GetCorner(0), VECTOR2(1, 1));
}

TEST(WidgetSlantTest, DegenerateQuadrilateralDoesNotFail)
{
    WidgetSlant w;
    w.SetBox(VECTOR3(0, 0, 0), VECTOR3(0, 0, 0));
    VECTOR3 p(3, 4, 0);
    std::vector<VECTOR3*> points{&p};
    w.ToRelative(&points);
    EXPECT_FALSE(std::isnan(p.v[0]) || std::isnan(p.v[1]));
}

TEST(WidgetSlantTest, SkewShiftKeepsDragsOnAxesAndDiagonals)
{
    struct Case
    {
        VECTOR2 delta, expected;
    };
    const Case cases[] = {{{3, 1}, {3, 0}}, {{2, 3}, {3, 3}}, {{1, 3}, {0, 3}}, {{-3, -1}, {-3, 0}}, {{-1, 2}, {-2, 2}}};
    for (const Case& c : cases)
    {
        WidgetSlant slant;
        EXPECT_EQ(slant.SnapDelta(c.delta), c.expected);
    }

    WidgetSkew skew;
    VECTOR3 p(0, 0, 0);
    std::vector<VECTOR3*> points{&p};
    skew.DragWithAnchor(VECTOR3(2, 3, 0), WidgetSlant::kEdgeRight, &points, VECTOR2(0, 0), true);
    EXPECT_EQ(skew.GetCorner(0), VECTOR2(4, 4));
    EXPECT_EQ(skew.GetCorner(2), VECTOR2(4, 2));
    // The skew keeps points relative to the bottom and left edges: (0, 0) was s = 0.5, t = 0.5.
    EXPECT_EQ(p, VECTOR3(1.5f, 1.5f, 0));
}

TEST(WidgetSlantTest, DrawNames)
{
    GlRecorder gl;
    WidgetSlant slant;
    slant.Draw(GlCalls::kSelectMode);
    const auto hits = gl.GetHitNames();
    ASSERT_EQ(hits.size(), 8u);
    EXPECT_EQ(hits[0], std::vector<unsigned>{905});
    EXPECT_EQ(hits[7], std::vector<unsigned>{915});
    EXPECT_EQ(gl.GetNameDepth(), 0u);
    gl.Reset();
    WidgetSkew skew;
    skew.Draw(GlCalls::kSelectMode);
    EXPECT_EQ(gl.GetHitNames().size(), 4u);
    EXPECT_EQ(gl.GetNameDepth(), 0u);
}
