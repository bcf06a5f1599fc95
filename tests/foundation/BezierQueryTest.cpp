#include <cmath>

#include <gtest/gtest.h>

#include "foundation/Bezier.h"
#include "support/TestSupport.h"

namespace bezier_query_test
{
Bezier Outline(std::initializer_list<VECTOR3> points)
{
    std::vector<VECTOR3*> owned;
    for (const VECTOR3& p : points)
        owned.push_back(new VECTOR3(p));
    return Bezier(static_cast<int>(owned.size()), owned);
}

std::vector<float> Crossings(const Bezier& path, int axis, float value)
{
    return *path.GetAxisCrossings(axis, value, 0.001f);
}

TEST(BezierQueries, PercentAtPointUsesTheDistanceRatio)
{
    Bezier line = Outline({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0)});
    EXPECT_NEAR(line.GetPercentAtPoint(VECTOR3(0.5f, 0.5f, 0)), std::sqrt(0.5f), 1e-5f);
    EXPECT_EQ(line.GetPercentAtPoint(VECTOR3(-1, 0, 0)), 0.0f);
    // Far past the end the ratio would leave the path: it is held at the segment's end.
    EXPECT_EQ(line.GetPercentAtPoint(VECTOR3(5, 0, 0)), 1.0f);
    EXPECT_EQ(Bezier(false).GetPercentAtPoint(VECTOR3(1, 1, 0)), 0.0f);

    Bezier two = Outline({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(1, 3, 0)});
    EXPECT_NEAR(two.GetPercentAtPoint(VECTOR3(1.0f, 1.5f, 0)), 0.25f + 0.5f * 0.75f, 1e-5f);

    // On a curve the nearest sample's index decides.
    Bezier curve = Outline({VECTOR3(0, 0, 0), VECTOR3(3, 0, 0)});
    curve.SetSegmentTypeAfter(3, 0);
    const VECTOR3 onCurve = *curve.GetSegment(0)->GetSample(75);
    EXPECT_NEAR(curve.GetPercentAtPoint(onCurve), 75.0f / 150.0f, 1e-5f);
}

TEST(BezierQueries, NearestSampleAndClosestPoint)
{
    Bezier curve = Outline({VECTOR3(0, 0, 0), VECTOR3(3, 0, 0)});
    curve.SetSegmentTypeAfter(3, 0);
    int index = -1;
    EXPECT_EQ(curve.GetSegment(0)->GetNearestSample(VECTOR3(-5, 0, 9), &index), VECTOR3(0, 0, 0));
    EXPECT_EQ(index, 0);
    curve.GetSegment(0)->GetNearestSample(VECTOR3(10, 0, 0), &index);
    EXPECT_EQ(index, 149);

    Bezier line = Outline({VECTOR3(0, 0, 0), VECTOR3(2, 0, 0)});
    EXPECT_EQ(line.GetSegment(0)->GetNearestSample(VECTOR3(1, 1, 0), &index), VECTOR3());
    EXPECT_EQ(index, 0);
    EXPECT_EQ(line.GetClosestPoint(VECTOR3(5, 1, 0)), VECTOR3(2, 0, 0));
    EXPECT_EQ(line.GetClosestPoint(VECTOR3(0.5f, 1, 0)), VECTOR3(0.5f, 0, 0));
    EXPECT_EQ(line.GetClosestPoint(VECTOR3(-3, 0, 0)), VECTOR3(0, 0, 0));
}

TEST(BezierQueries, AxisCrossingsOfClosedOutlines)
{
    const Bezier square = Outline({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(1, 1, 0), VECTOR3(0, 1, 0), VECTOR3(0, 0, 0)});
    EXPECT_EQ(Crossings(square, 1, 0.5f), (std::vector<float>{0, 1}));
    EXPECT_EQ(Crossings(square, 0, 0.5f), (std::vector<float>{0, 1}));
    EXPECT_EQ(Crossings(square, 1, 0.0f), (std::vector<float>{0, 1})); // along the bottom edge
    EXPECT_TRUE(Crossings(square, 1, 2.0f).empty());
    EXPECT_TRUE(Crossings(square, 2, 0.5f).empty()); // no such axis

    // A line that only touches the lowest corner does not enter the triangle.
    const Bezier triangle = Outline({VECTOR3(0, 1, 0), VECTOR3(1, 0, 0), VECTOR3(2, 1, 0), VECTOR3(0, 1, 0)});
    EXPECT_TRUE(Crossings(triangle, 1, 0.0f).empty());
    EXPECT_EQ(Crossings(triangle, 1, 0.5f), (std::vector<float>{0.5f, 1.5f}));

    // A bottom of two level edges with a notch between: the four node crossings along it collapse
    // into one entry and one exit.
    const Bezier notched = Outline({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 1, 0), VECTOR3(3, 0, 0),
                                    VECTOR3(4, 0, 0), VECTOR3(4, 2, 0), VECTOR3(0, 2, 0), VECTOR3(0, 0, 0)});
    EXPECT_EQ(Crossings(notched, 1, 0.0f), (std::vector<float>{0, 4}));
    EXPECT_EQ(Crossings(notched, 1, 0.5f), (std::vector<float>{0, 1.5f, 2.5f, 4}));
}

TEST(BezierQueries, SegmentTestsOnShortPaths)
{
    Bezier one(false);
    one.AddNode(VECTOR3(1, 1, 0));
    float coordinate = 0;
    bool atNode = true;
    zeq::test::LogCapture log;
    EXPECT_FALSE(one.IsXOnSegment(0, 1.0f, coordinate, atNode, 0.001f));
    EXPECT_FALSE(atNode);
    EXPECT_TRUE(log.Contains("Bezier::IsXOnSegment: loc 0 is greater than the number of nodesin this Bezier: 1."));
    EXPECT_FALSE(one.IsYOnSegment(0, 1.0f, coordinate, atNode, 0.001f));
    EXPECT_TRUE(log.Contains("Bezier::IsYOnSegment - loc 0 is greater than the number of nodesin this Bezier: 1."));
    EXPECT_TRUE(one.GetAxisCrossings(0, 1.0f, 0.001f)->empty());

    // The x test takes a nearly level chord as level; the y test takes an upright chord as upright.
    const Bezier slope = Outline({VECTOR3(0, 0, 0), VECTOR3(10, 0.005f, 0)});
    EXPECT_TRUE(slope.IsXOnSegment(0, 5.0f, coordinate, atNode, 0.001f));
    EXPECT_EQ(coordinate, 0.0f); // the start's y, not the point on the chord
    const Bezier upright = Outline({VECTOR3(3, 0, 0), VECTOR3(3, 4, 0)});
    EXPECT_TRUE(upright.IsYOnSegment(0, 2.0f, coordinate, atNode, 0.001f));
    EXPECT_EQ(coordinate, 3.0f);
    EXPECT_FALSE(upright.IsXOnSegment(0, 3.5f, coordinate, atNode, 0.001f));
}

} // namespace bezier_query_test
