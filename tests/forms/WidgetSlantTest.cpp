/*
 * Drags edges of WidgetSlant and WidgetSkew and checks the corners, the carried points and two
 * mappings to relative coordinates. Corners are numbered top right, top left, bottom right, bottom
 * left. Points travel as a list of pointers: a To call overwrites them with relative values, and
 * the matching From call turns these back into places in the current shape. Changing the corners
 * between the two calls is what carries points along. The quad mapping is tested on general
 * quadrilaterals and on collapsed ones.
 */
#include <cmath>
#include <utility>
#include <vector>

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
    // The middle becomes (0, 0.5) in this mapping, whereas the quad mapping puts the middle at
    // (0.5, 0.5). Relative values of one must not be given to the other.
    EXPECT_EQ(p, VECTOR3(0, 0.5f, 0));
    w.FromRelative(&points);
    EXPECT_EQ(p, VECTOR3(0, 0, 0));

    // The first argument is the top right corner and the second the bottom left; the other two
    // corners are combined from them.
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
    // Both top corners shift by 2 while the bottom edge stays, so the point at half height moves
    // by half of that, 1.
    EXPECT_EQ(w.GetCorner(0), VECTOR2(3, 1));
    EXPECT_EQ(w.GetCorner(1), VECTOR2(1, 1));
    EXPECT_EQ(p, VECTOR3(1, 0, 0));
    // The same edge keeps its anchor: the total movement counts, nothing accumulates.
    w.DragWithAnchor(VECTOR3(1, 0, 0), WidgetSlant::kEdgeTop, nullptr, VECTOR2(5, 5));
    // The pointer is 1 from the first anchor (0, 0), so the corner is at 1 + 1 = 2. Using the new
    // anchor (5, 5) would give -3, and adding to the earlier drag would give 4.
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
    // The four corners coincide, so there is no width or height to divide by. The resulting values
    // are left open; they just must not be NaN.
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
    // The larger component is kept. The smaller one becomes 0 or takes the larger one's size with
    // its own sign: 1 of 3 drops to 0, while 2 of 3 and exactly half, -1 of 2, go to the diagonal.
    const Case cases[] = {{{3, 1}, {3, 0}}, {{2, 3}, {3, 3}}, {{1, 3}, {0, 3}}, {{-3, -1}, {-3, 0}}, {{-1, 2}, {-2, 2}}};
    for (const Case& c : cases)
    {
        WidgetSlant slant;
        EXPECT_EQ(slant.SnapDelta(c.delta), c.expected);
    }

    WidgetSkew skew;
    VECTOR3 p(0, 0, 0);
    std::vector<VECTOR3*> points{&p};
    // The last argument turns snapping on, so (2, 3) becomes (3, 3). Both right corners move by
    // that, and the left edge stays.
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
    // The names are not consecutive: eight hits run from 905 to 915.
    EXPECT_EQ(hits[7], std::vector<unsigned>{915});
    EXPECT_EQ(gl.GetNameDepth(), 0u);
    gl.Reset();
    WidgetSkew skew;
    skew.Draw(GlCalls::kSelectMode);
    EXPECT_EQ(gl.GetHitNames().size(), 4u);
    EXPECT_EQ(gl.GetNameDepth(), 0u);
}

// The quadrilateral mapping: corners to the unit square, points back where they were, for boxes,
// parallelograms and quadrilaterals that are neither.
TEST(WidgetSlantTest, QuadMappingRoundTripsAndFollowsAnyQuadrilateral)
{
    struct Quad
    {
        const char* name;
        VECTOR2 corners[4]; // p0 top right, p1 top left, p2 bottom right, p3 bottom left
    };
    // The later shapes have edges that are not parallel, so one shared width or slant would not
    // describe them.
    const Quad quads[] = {
        {"box", {{4, 3}, {-2, 3}, {4, -1}, {-2, -1}}},
        {"parallelogram", {{6, 3}, {0, 3}, {4, -1}, {-2, -1}}},
        {"trapezoid", {{2, 3}, {0, 3}, {4, -1}, {-2, -1}}},
        {"skewed", {{5, 4}, {-1, 3}, {4, -2}, {-3, -1}}},
        {"tilted", {{3.5f, 6}, {-2.5f, 2}, {6, 0.5f}, {0, -2}}},
    };
    // Inside, on an edge and a little outside.
    const VECTOR2 points[] = {{0, 0}, {1, 1}, {2.9f, 2.2f}, {-1.5f, -0.5f}, {0.3f, 2.2f}, {1, -1}, {-2.5f, 0}};
    for (const Quad& quad : quads)
    {
        WidgetSlant w;
        for (int k = 0; k < 4; ++k)
            w.SetCorner(k, quad.corners[k]);

        // p3 (0, 0), p2 (1, 0), p1 (0, 1), p0 (1, 1).
        const int cornerOrder[4] = {3, 2, 1, 0};
        // Entry k is the relative place of corner cornerOrder[k], so the two arrays must keep the
        // same order.
        const VECTOR2 unit[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int k = 0; k < 4; ++k)
        {
            VECTOR3 c(w.GetCorner(cornerOrder[k]).v[0], w.GetCorner(cornerOrder[k]).v[1], 7);
            std::vector<VECTOR3*> one {&c};
            w.ToRelativeQuad(&one);
            EXPECT_NEAR(c.v[0], unit[k].v[0], 1e-5f) << quad.name << " corner " << k;
            EXPECT_NEAR(c.v[1], unit[k].v[1], 1e-5f) << quad.name << " corner " << k;
            EXPECT_EQ(c.v[2], 7.0f) << "only x and y change";
        }

        // The values are filled in completely before their addresses are taken below, because a
        // growing vector may move its elements and leave the pointers dangling.
        std::vector<VECTOR3> mapped;
        for (const VECTOR2& p : points)
            mapped.emplace_back(p.v[0], p.v[1], 0.0f);
        std::vector<VECTOR3*> all;
        for (VECTOR3& p : mapped)
            all.push_back(&p);
        w.ToRelativeQuad(&all);
        // The middle of the square is the mean of the corners.
        VECTOR3 middle(0.5f, 0.5f, 0);
        std::vector<VECTOR3*> centre {&middle};
        // This uses a list of its own, so the relative values in the other list stay intact for
        // the trip back.
        w.FromRelativeQuad(&centre);
        VECTOR2 mean(0, 0);
        for (int k = 0; k < 4; ++k)
            mean += w.GetCorner(k) * 0.25f;
        // For the trapezoid the corners add up to (4, 4), so the middle is expected at (1, 1).
        EXPECT_NEAR(middle.v[0], mean.v[0], 1e-5f) << quad.name;
        EXPECT_NEAR(middle.v[1], mean.v[1], 1e-5f) << quad.name;

        // The corners have not changed since the mapping, so the points must return to their
        // starting places. The tolerance is wider than for a single mapping.
        w.FromRelativeQuad(&all);
        for (size_t i = 0; i < mapped.size(); ++i)
        {
            EXPECT_NEAR(mapped[i].v[0], points[i].v[0], 1e-4f) << quad.name << " point " << i;
            EXPECT_NEAR(mapped[i].v[1], points[i].v[1], 1e-4f) << quad.name << " point " << i;
        }
        // The point at index 1 lies on the line from its bottom to its top edge point and on the
        // line from its left to its right edge point.
        const auto cross = [](const VECTOR2& a, const VECTOR2& b, const VECTOR2& p)
        { return (b.v[0] - a.v[0]) * (p.v[1] - a.v[1]) - (b.v[1] - a.v[1]) * (p.v[0] - a.v[0]); };
        // The cross product is zero when the point lies on the line through the other two, so a
        // small tolerance around zero tests that.
        EXPECT_NEAR(cross(w.GetScratch(1), w.GetScratch(0), points[1]), 0.0f, 1e-3f) << quad.name;
        EXPECT_NEAR(cross(w.GetScratch(2), w.GetScratch(3), points[1]), 0.0f, 1e-3f) << quad.name;
    }
}

TEST(WidgetSlantTest, QuadMappingOfDegenerateQuadrilateralsGivesNumbers)
{
    // A single point, a box without height and a box without width.
    for (const auto& [a, b] : {std::pair {VECTOR3(0, 0, 0), VECTOR3(0, 0, 0)}, {VECTOR3(4, 1, 0), VECTOR3(-2, 1, 0)},
                               {VECTOR3(1, 3, 0), VECTOR3(1, -1, 0)}})
    {
        WidgetSlant w;
        w.SetBox(a, b);
        VECTOR3 p(3, 4, 0);
        // The null entry must be skipped, not dereferenced.
        std::vector<VECTOR3*> points {&p, nullptr};
        w.ToRelativeQuad(&points);
        // isfinite rejects infinity as well as NaN, so this asks for more than the isnan check
        // above.
        EXPECT_TRUE(std::isfinite(p.v[0]) && std::isfinite(p.v[1]));
        w.FromRelativeQuad(&points);
        EXPECT_TRUE(std::isfinite(p.v[0]) && std::isfinite(p.v[1]));
    }
    WidgetSlant w;
    // A null list is accepted by both directions.
    w.ToRelativeQuad(nullptr);
    w.FromRelativeQuad(nullptr);
}
