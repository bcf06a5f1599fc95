/*
 * Exercises Bezier paths as plain data: building them from nodes, segments and handles,
 * recalculating lengths, samples and node percents, and querying points, bearings and indices. The
 * helpers build paths whose handles are either placed by auto-adjust or kept as given; the tests
 * then change or query such paths and compare the results with hand-worked numbers. Handles have
 * to be in place before a recalculation, because a curve's samples are computed from them. One
 * helper walks the samples on its own and serves as a second source for the segment's point
 * lookup.
 */
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "foundation/Bezier.h"

namespace bezier_model_test
{
// A path through the points, every segment of the given type (handles left for the caller).
Bezier PathThrough(std::initializer_list<VECTOR3> points, int segmentType = BezierPart::kStraight, bool autoAdjust = true)
{
    std::vector<VECTOR3*> owned;
    for (const VECTOR3& p : points)
        owned.push_back(new VECTOR3(p));
    Bezier path(static_cast<int>(owned.size()), owned);
    path.SetAutoAdjust(autoAdjust);
    // Writing the field directly adds no handles and triggers no recalculation, so callers with
    // curves add control points and call RecalculatePath themselves.
    for (int s = 0; s < path.GetNodeCount() - 1; ++s)
        path.GetSegment(s)->type = segmentType;
    return path;
}

// A single curve from a to b through the handles c0 and c1, recalculated, handles kept.
Bezier Curve(const VECTOR3& a, const VECTOR3& c0, const VECTOR3& c1, const VECTOR3& b)
{
    // Auto-adjust is off so that the recalculation keeps the given handles. They are added in
    // order, start side first, and before RecalculatePath, which leaves a curve without handles
    // unsampled.
    Bezier path = PathThrough({a, b}, BezierPart::kCurved, false);
    path.GetSegment(0)->AddControlPoint(c0);
    path.GetSegment(0)->AddControlPoint(c1);
    path.RecalculatePath();
    return path;
}

// The point at a length fraction of a curve, walking every step from the start.
VECTOR3 WalkedPointAt(const BezierSegment& s, float f, float& parameter)
{
    const auto& samples = s.GetSamples();
    const float length = s.GetLength();
    const float target = length * f;
    float acc = 0.0f;
    // This value stands if the loop never returns, which happens when rounding leaves the summed
    // share just below f; the last sample is the result then.
    parameter = f;
    for (std::size_t k = 1; k < samples.size(); ++k)
    {
        const VECTOR3 d = samples[k] - samples[k - 1];
        const float previous = acc;
        acc += d.Length();
        // The ratio is compared, not the distance with target, because the caller demands exact
        // equality and another order of float operations could pick a different step or last
        // digit.
        if (f <= acc / length)
        {
            // q is the share of this step still to go. With length 3 and f = 0.5 the target is
            // 1.5; if 1.49 is already walked and the step measures 0.04, q is 0.25. For k = 60 the
            // parameter is 59.25 / 150 = 0.395. The offset is q times a 150th of the whole length,
            // here 0.25 * 0.02 = 0.005, laid along the step's direction.
            const float q = (target - previous) / d.Length();
            parameter = (static_cast<float>(k - 1) + q) / 150.0f;
            return samples[k - 1] + d * ((q * length) / (150.0f * d.Length()));
        }
    }
    return samples.back();
}

// Compares each axis separately; a tolerance of 0 demands exact equality.
void ExpectNearModel(const VECTOR3& actual, const VECTOR3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.v[0], expected.v[0], tolerance);
    EXPECT_NEAR(actual.v[1], expected.v[1], tolerance);
    EXPECT_NEAR(actual.v[2], expected.v[2], tolerance);
}

TEST(BezierModel, EmptyAndDefaultPaths)
{
    // Passing false gives a path without nodes, while the default constructor supplies two nodes
    // at the origin joined by a straight segment. Lookups on missing parts answer with -1 for
    // percents and lengths, so that a real 0 stays distinguishable, and with nullptr for parts.
    Bezier empty(false);
    EXPECT_EQ(empty.GetNodeCount(), 0);
    EXPECT_TRUE(empty.GetParts().empty());
    EXPECT_EQ(empty.GetPointAt(0.5f), VECTOR3());
    EXPECT_EQ(empty.GetAngleAt(0.5f), 0.0f);
    EXPECT_EQ(empty.GetLength(), 0.0f);
    empty.RecalculatePath();
    EXPECT_EQ(empty.GetNodeCount(), 0);
    EXPECT_EQ(empty.GetNodePercent(0), -1.0f);
    EXPECT_EQ(empty.GetNode(0), nullptr);
    EXPECT_EQ(empty.GetSegment(0), nullptr);
    EXPECT_EQ(empty.GetSegmentType(0), 0);
    EXPECT_EQ(empty.GetSegmentLength(0), -1.0f);

    Bezier path;
    ASSERT_EQ(path.GetNodeCount(), 2);
    ASSERT_EQ(path.GetParts().size(), 3u);
    EXPECT_EQ(*path.GetNodePosition(0), VECTOR3());
    EXPECT_EQ(*path.GetNodePosition(1), VECTOR3());
    EXPECT_EQ(path.GetSegmentType(0), BezierPart::kStraight);
    EXPECT_EQ(path.GetSegmentLength(0), 0.0f);
    // The end nodes keep 0 and 1 even though the path has no length to divide by.
    EXPECT_EQ(path.GetNodePercent(0), 0.0f);
    EXPECT_EQ(path.GetNodePercent(1), 1.0f);
    EXPECT_EQ(path.GetColour(), VECTOR4(1, 1, 1, 1));
    EXPECT_EQ(path.GetSecondColour(), VECTOR4(0.5f, 0.5f, 0.8f, 1));
    EXPECT_EQ(path.GetState(), Bezier::kStateNormal);
    EXPECT_TRUE(path.GetAutoAdjust());
}

TEST(BezierModel, AutoAdjustPlacesHandlesAtInteriorNodesAndOuterEnds)
{
    Bezier path = PathThrough({VECTOR3(0, 0, 0), VECTOR3(1, 1, 0), VECTOR3(2, 0, 0)}, BezierPart::kCurved);
    for (int s = 0; s < 2; ++s)
    {
        path.GetSegment(s)->AddControlPoint(VECTOR3());
        path.GetSegment(s)->AddControlPoint(VECTOR3());
    }
    // Cleared on purpose: auto-adjust has to set it again, as checked below.
    path.GetNode(1)->smooth = false;
    path.RecalculatePath();
    // The handles at the middle node lie parallel to the line between its neighbours, here the x
    // axis, a quarter of the chord away: sqrt(2) / 4 = 0.354, giving x = 0.646 and 1.354. Each
    // outer handle is the midpoint between its end node and the neighbouring handle, so the last
    // one has x = (1.354 + 2) / 2 = 1.677.
    const float d = std::sqrt(2.0f) / 4.0f;
    ExpectNearModel(*path.GetSegment(0)->GetControlPoint(1), VECTOR3(1 - d, 1, 0));
    ExpectNearModel(*path.GetSegment(1)->GetControlPoint(0), VECTOR3(1 + d, 1, 0));
    ExpectNearModel(*path.GetSegment(0)->GetControlPoint(0), VECTOR3((1 - d) / 2, 0.5f, 0));
    ExpectNearModel(*path.GetSegment(1)->GetControlPoint(1), VECTOR3(1.677f, 0.5f, 0));
    EXPECT_TRUE(path.GetNode(1)->smooth);
    EXPECT_EQ(path.GetSegment(0)->GetSamples().size(), 150u);
    ExpectNearModel(path.GetSegment(0)->GetSamples().front(), VECTOR3(0, 0, 0), 0);
    ExpectNearModel(path.GetSegment(0)->GetSamples().back(), VECTOR3(1, 1, 0), 1e-6f);
    EXPECT_NEAR(path.GetNodePercent(1), 0.5f, 1e-5f); // symmetric path

    Bezier straight = PathThrough({VECTOR3(0, 0, 0), VECTOR3(1, 1, 0), VECTOR3(2, 0, 0)});
    straight.RecalculatePath();
    for (int s = 0; s < 2; ++s)
        EXPECT_EQ(straight.GetSegment(s)->GetControlPointCount(), 0);
}

TEST(BezierModel, TwoNodeCurveKeepsItsHandles)
{
    Bezier path = Curve(VECTOR3(0, 0, 0), VECTOR3(0, 5, 0), VECTOR3(3, 5, 0), VECTOR3(3, 0, 0));
    // Curve() builds with auto-adjust off, so it is switched on here and the path recalculated.
    // With no interior node to derive a direction from, the handles stay put.
    path.SetAutoAdjust(true);
    path.RecalculatePath();
    EXPECT_EQ(*path.GetSegment(0)->GetControlPoint(0), VECTOR3(0, 5, 0));
    EXPECT_EQ(*path.GetSegment(0)->GetControlPoint(1), VECTOR3(3, 5, 0));
}

TEST(BezierModel, DegenerateSegments)
{
    // A curve whose nodes coincide: 150 samples at the node, no length, whatever the handles.
    Bezier same = Curve(VECTOR3(1, 2, 0), VECTOR3(5, 5, 0), VECTOR3(-5, 5, 0), VECTOR3(1, 2, 0));
    EXPECT_EQ(same.GetSegmentLength(0), 0.0f);
    ASSERT_EQ(same.GetSegment(0)->GetSamples().size(), 150u);
    for (const VECTOR3& s : same.GetSegment(0)->GetSamples())
        EXPECT_EQ(s, VECTOR3(1, 2, 0));

    // Nothing but zero-length segments: every interior node sits at the end.
    Bezier still = PathThrough({VECTOR3(1, 1, 0), VECTOR3(1, 1, 0), VECTOR3(1, 1, 0), VECTOR3(1, 1, 0)});
    EXPECT_EQ(still.GetNode(1)->percent, 1.0f);
    EXPECT_EQ(still.GetNode(2)->percent, 1.0f);

    // A curved segment without handles measures its chord but has no samples to walk.
    Bezier bare = PathThrough({VECTOR3(0, 0, 0), VECTOR3(3, 4, 0)}, BezierPart::kCurved, false);
    bare.RecalculatePath();
    // The chord of (3, 4) measures 5. A point query does not fall back to the chord's middle (1.5,
    // 2) but returns the zero vector.
    EXPECT_EQ(bare.GetSegmentLength(0), 5.0f);
    EXPECT_TRUE(bare.GetSegment(0)->GetSamples().empty());
    EXPECT_EQ(bare.GetPointAt(0.5f), VECTOR3());
    EXPECT_EQ(bare.GetAngleAt(0.5f), 0.0f);
}

TEST(BezierModel, PointsAndPercentsAlongThePath)
{
    Bezier path = PathThrough({VECTOR3(0, 0, 0), VECTOR3(3, 0, 0), VECTOR3(3, 1, 0)});
    EXPECT_EQ(path.GetLength(), 4.0f);
    // Percents are shares of the total length, not of the node count: 3 of 4 units lie before node
    // 1. Likewise 0.875 means 3.5 units, half way up the second segment.
    EXPECT_EQ(path.GetNodePercent(1), 0.75f);
    EXPECT_EQ(path.GetPointAt(-0.5f), VECTOR3(0, 0, 0));
    EXPECT_EQ(path.GetPointAt(1.5f), VECTOR3(0, 0, 0));
    EXPECT_EQ(path.GetPointAt(1.0f), VECTOR3(3, 1, 0));
    EXPECT_EQ(path.GetPointAt(0.0f), VECTOR3(0, 0, 0));
    ExpectNearModel(path.GetPointAt(0.5f), VECTOR3(2, 0, 0), 1e-6f);
    ExpectNearModel(path.GetPointAt(0.875f), VECTOR3(3, 0.5f, 0), 1e-6f);

    int segment = -1;
    // The return value is the fraction within the segment, whose index comes back through the
    // second argument. A fraction past the end yields 0 in segment 0 and is not held at the last
    // segment.
    EXPECT_NEAR(path.FindSegmentAt(0.875f, segment), 0.5f, 1e-6f);
    EXPECT_EQ(segment, 1);
    EXPECT_EQ(path.FindSegmentAt(1.5f, segment), 0.0f);
    EXPECT_EQ(segment, 0);

    EXPECT_EQ(path.GetNodeIndexAtPercent(0.0f), 1); // node 0 is reported as 1
    EXPECT_EQ(path.GetNodeIndexAtPercent(0.8f), 2);
    // Past the end the result equals the node count, which is no valid index, so it must be
    // checked before use.
    EXPECT_EQ(path.GetNodeIndexAtPercent(2.0f), 3);
    EXPECT_EQ(path.GetNodePercent(5), -1.0f);
}

TEST(BezierModel, CompassBearingOfTravel)
{
    const struct
    {
        // Bearings run from -y through +x, and due -y reads as 360 instead of 0.
        VECTOR3 to;
        float bearing;
    } cases[] = {{VECTOR3(0, -1, 0), 360}, {VECTOR3(1, 0, 0), 90}, {VECTOR3(0, 1, 0), 180}, {VECTOR3(-1, 0, 0), 270}};
    for (const auto& c : cases)
    {
        Bezier path = PathThrough({VECTOR3(0, 0, 0), c.to});
        EXPECT_NEAR(path.GetAngleAt(0.5f), c.bearing, 1e-3f) << c.to.v[0] << "," << c.to.v[1];
        EXPECT_NEAR(path.GetAngleAtNode(0), c.bearing, 1e-3f);
    }
    // Along a curve the bearing follows the samples: this arch climbs, turns east and comes down.
    Bezier arch = Curve(VECTOR3(0, 0, 0), VECTOR3(0, 1, 0), VECTOR3(1, 1, 0), VECTOR3(1, 0, 0));
    EXPECT_NEAR(arch.GetAngleAt(0.01f), 180.0f, 10.0f);
    EXPECT_NEAR(arch.GetAngleAt(0.5f), 90.0f, 1.0f);
    // The slight eastward drift puts the bearing just above 0; exactly due -y would read as 360.
    EXPECT_LT(arch.GetAngleAt(0.99f), 10.0f); // nearly due -y, drifting east
}

TEST(BezierModel, SamplingACurveMatchesAWalkAlongIt)
{
    // Handles on opposite sides and varying z make the steps uneven, so a lookup that assumed
    // equal steps would fail.
    Bezier path = Curve(VECTOR3(0, 0, 0), VECTOR3(0, 4, 1), VECTOR3(6, -2, 0), VECTOR3(5, 3, 2));
    const BezierSegment& segment = *path.GetSegment(0);
    for (int i = 0; i <= 1000; ++i)
    {
        const float f = static_cast<float>(i) / 1000.0f;
        float expectedParameter = 0.0f;
        float parameter = 0.0f;
        const VECTOR3 expected = WalkedPointAt(segment, f, expectedParameter);
        EXPECT_EQ(segment.GetPointAt(f, &parameter), expected) << f;
        EXPECT_EQ(parameter, expectedParameter) << f;
    }
    // With a single segment, path fraction and segment fraction are the same.
    EXPECT_EQ(path.GetPointAt(0.5f), segment.GetPointAt(0.5f));
}

TEST(BezierModel, HandlesMirrorThroughSmoothNodes)
{
    Bezier path = PathThrough({VECTOR3(0, 0, 0), VECTOR3(1, 1, 0), VECTOR3(2, 0, 0)}, BezierPart::kCurved, false);
    for (int s = 0; s < 2; ++s)
    {
        path.GetSegment(s)->AddControlPoint(VECTOR3(7, 7, 0));
        path.GetSegment(s)->AddControlPoint(VECTOR3(7, 7, 0));
    }
    // Arguments are x, y, segment and handle. Handle 1 of segment 0 and handle 0 of segment 1
    // share node 1 at (1, 1), so moving one to (2, 2) puts the other at 2 * 1 - 2 = 0 on both
    // axes.
    path.MoveControlPoint(2, 2, 0, 1);
    EXPECT_EQ(*path.GetSegment(0)->GetControlPoint(1), VECTOR3(2, 2, 0));
    EXPECT_EQ(*path.GetSegment(1)->GetControlPoint(0), VECTOR3(0, 0, 0));

    path.GetNode(1)->smooth = false;
    path.MoveControlPoint(3, 3, 0, 1);
    // Still the value from the first move: without smooth the partner handle is left alone.
    EXPECT_EQ(*path.GetSegment(1)->GetControlPoint(0), VECTOR3(0, 0, 0));

    // Only x and y of the moved handle change; missing segments and handles are ignored.
    path.GetSegment(0)->GetControlPoint(0)->v[2] = 4;
    path.MoveControlPoint(1, 2, 0, 0);
    EXPECT_EQ(*path.GetSegment(0)->GetControlPoint(0), VECTOR3(1, 2, 4));
    path.MoveControlPoint(1, 2, 5, 0);
    path.MoveControlPoint(1, 2, 0, 2);
}

TEST(BezierModel, ClampedPointAccess)
{
    Bezier path = Curve(VECTOR3(0, 0, 0), VECTOR3(1, 1, 0), VECTOR3(2, 1, 0), VECTOR3(3, 0, 0));
    const BezierSegment& s = *path.GetSegment(0);
    EXPECT_EQ(s.GetSampleCount(), 150);
    // GetSample returns a pointer, so these lines check that the very same element is reached.
    // Reduced to 16 bits, 40000 becomes 40000 - 65536 = -25536, which is held at 0.
    EXPECT_EQ(s.GetSample(-3), s.GetSample(0));
    EXPECT_EQ(s.GetSample(500), s.GetSample(149));
    EXPECT_EQ(s.GetSample(65536 + 5), s.GetSample(5)); // indices are taken as 16-bit values
    EXPECT_EQ(s.GetSample(40000), s.GetSample(0));    // ... so this one is negative
    EXPECT_EQ(*s.GetControlPoint(9), VECTOR3(2, 1, 0));
    // An empty segment has no last element to hold an index at, hence the null result.
    EXPECT_EQ(BezierSegment().GetControlPoint(0), nullptr);
    EXPECT_EQ(BezierSegment().GetSample(0), nullptr);
}

TEST(BezierModel, CopiesAreDeepAndPartAssignmentKeepsKinds)
{
    Bezier original = Curve(VECTOR3(0, 0, 0), VECTOR3(1, 1, 0), VECTOR3(2, 1, 0), VECTOR3(3, 0, 0));
    original.SetColour(VECTOR4(1, 0, 0, 1));
    original.SetLineWidth(4);
    original.SetStateSelected();
    original.SetCurrentSegment(0);
    Bezier copy(false);
    copy = original;
    // The copy is changed through pointers into its parts, so a part shared with the original
    // would show up there.
    copy.GetSegment(0)->GetControlPoint(0)->v[0] = 9;
    copy.MoveNode(5, 5, 1, true);
    EXPECT_EQ(*original.GetSegment(0)->GetControlPoint(0), VECTOR3(1, 1, 0));
    EXPECT_EQ(*original.GetNodePosition(1), VECTOR3(3, 0, 0));
    EXPECT_EQ(copy.GetColour(), VECTOR4(1, 0, 0, 1));
    EXPECT_EQ(copy.GetLineWidth(), 4.0f);
    EXPECT_TRUE(copy.IsSelected());
    EXPECT_EQ(copy.GetSegment(0)->GetSamples().size(), 150u);
    // Self-assignment must not release the parts before they have been copied.
    copy = copy;
    EXPECT_EQ(copy.GetNodeCount(), 2);

    BezierNode node(VECTOR3(1, 2, 3));
    BezierSegment segment(BezierPart::kCurved);
    // Assigning through the base reference has to reach the node's own position and smooth flag,
    // but only when both sides are of the same kind.
    BezierPart& asPart = node;
    asPart = segment; // a segment is not a node: nothing changes
    EXPECT_EQ(node.type, BezierPart::kNode);
    EXPECT_EQ(node.position, VECTOR3(1, 2, 3));
    BezierNode other(VECTOR3(4, 5, 6));
    other.smooth = false;
    asPart = static_cast<const BezierPart&>(other);
    EXPECT_EQ(node.position, VECTOR3(4, 5, 6));
    EXPECT_FALSE(node.smooth);
}

TEST(BezierModel, SetPartsRepairsTheOrder)
{
    Bezier path(false);
    Bezier::PartList parts;
    parts.push_back(std::make_unique<BezierSegment>());          // no node before it: dropped
    parts.push_back(std::make_unique<BezierNode>(VECTOR3(0, 0, 0)));
    parts.push_back(std::make_unique<BezierNode>(VECTOR3(1, 0, 0))); // joined by a straight segment
    parts.push_back(std::make_unique<BezierPart>(7));            // unknown: dropped
    parts.push_back(std::make_unique<BezierSegment>(BezierPart::kCurved)); // dangling: dropped
    // The list owns its parts through unique_ptr and can only be moved in. What remains is node,
    // inserted straight segment, node.
    path.SetParts(std::move(parts));
    ASSERT_EQ(path.GetNodeCount(), 2);
    ASSERT_EQ(path.GetParts().size(), 3u);
    EXPECT_EQ(path.GetSegmentType(0), BezierPart::kStraight);
    EXPECT_EQ(*path.GetNodePosition(1), VECTOR3(1, 0, 0));
}

} // namespace bezier_model_test
