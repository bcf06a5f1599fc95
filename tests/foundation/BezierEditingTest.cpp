/*
 * Edits small paths and compares nodes, handles, types and lengths with values that can be worked
 * out by hand. Most tests start from Through, which chains points with segments of one type, or
 * from TwoArches, which adds handles to two such segments. The automatic handle placement flag
 * matters throughout: with it off, handles stay where a test puts them, and several edits must
 * preserve or clear it. Samples, lengths and node percentages are derived data, which
 * RecalculatePath brings up to date after handles or nodes are changed directly.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "foundation/Bezier.h"
#include "support/TestSupport.h"

namespace bezier_editing_test
{
// Builds a path from copies of the points. The type is written straight into the segments, past
// SetSegmentTypeAfter, so a curved segment gets no default handles here and derived data is not
// refreshed. A caller that needs either must add handles and call RecalculatePath.
Bezier Through(std::initializer_list<VECTOR3> points, int segmentType = BezierPart::kStraight, bool autoAdjust = true)
{
    std::vector<VECTOR3*> owned;
    for (const VECTOR3& p : points)
        owned.push_back(new VECTOR3(p));
    Bezier path(static_cast<int>(owned.size()), owned);
    path.SetAutoAdjust(autoAdjust);
    for (int s = 0; s < path.GetNodeCount() - 1; ++s)
        path.GetSegment(s)->type = segmentType;
    return path;
}

// (0,0) curved to (1,0) curved to (2,0), each curve bulging up, automatic placement off.
Bezier TwoArches()
{
    Bezier path = Through({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 0, 0)}, BezierPart::kCurved, false);
    // Handle 0 belongs to the segment's start node and handle 1 to its end node. Around node 1 the
    // handles (0.8, 0.5) and (1.2, 0.5) are deliberately not mirror images, which would need y =
    // -0.5 on one side, so smoothing them again would show up in the tests.
    path.GetSegment(0)->AddControlPoint(VECTOR3(0.2f, 0.5f, 0));
    path.GetSegment(0)->AddControlPoint(VECTOR3(0.8f, 0.5f, 0));
    path.GetSegment(1)->AddControlPoint(VECTOR3(1.2f, 0.5f, 0));
    path.GetSegment(1)->AddControlPoint(VECTOR3(1.8f, 0.5f, 0));
    // The handles were added directly to the segments, so samples and lengths have to be rebuilt
    // before a test reads them.
    path.RecalculatePath();
    return path;
}

// Compares axis by axis, so the tolerance is not a limit on the distance. A tolerance of 0 demands
// equal values.
void ExpectNearEdit(const VECTOR3& actual, const VECTOR3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.v[0], expected.v[0], tolerance);
    EXPECT_NEAR(actual.v[1], expected.v[1], tolerance);
    EXPECT_NEAR(actual.v[2], expected.v[2], tolerance);
}

// Distance from p to the nearest sample of the curve.
float DistanceToSamples(const std::vector<VECTOR3>& samples, const VECTOR3& p)
{
    // The large start value makes a check against a small limit fail when there are no samples.
    // Distance is measured to sample points, not to the curve between them, so limits must leave
    // room for the sample spacing.
    float best = 1e9f;
    for (const VECTOR3& s : samples)
        best = std::min(best, (s - p).Length());
    return best;
}

std::vector<VECTOR3> NodePositions(const Bezier& path)
{
    std::vector<VECTOR3> positions;
    for (int i = 0; i < path.GetNodeCount(); ++i)
        positions.push_back(*path.GetNodePosition(i));
    return positions;
}

TEST(BezierEditing, AddNodeAppendsAndInserts)
{
    Bezier path(false);
    path.AddNode(VECTOR3(1, 2, 0));
    EXPECT_EQ(path.GetNodeCount(), 1);
    // The first node comes without a segment and each further one brings a segment along, so n
    // nodes make 2n - 1 parts: 1 and then 3 here.
    EXPECT_EQ(path.GetParts().size(), 1u);
    path.AddNode(VECTOR3(3, 2, 0));
    ASSERT_EQ(path.GetParts().size(), 3u);
    EXPECT_EQ(path.GetSegmentType(0), BezierPart::kStraight);
    EXPECT_EQ(path.GetLength(), 2.0f);

    Bezier arches = TwoArches();
    const BezierSegment* oldFirst = arches.GetSegment(0);
    // The new node goes in after node 0 with a new straight segment in front of it. The old curve
    // moves to index 1 as the same object, and its handles do not follow the new start node.
    arches.AddNode(VECTOR3(5, 0, 0), 0);
    ASSERT_EQ(arches.GetNodeCount(), 4);
    EXPECT_EQ(NodePositions(arches), (std::vector<VECTOR3>{VECTOR3(0, 0, 0), VECTOR3(5, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 0, 0)}));
    EXPECT_EQ(arches.GetSegmentType(0), BezierPart::kStraight);
    EXPECT_EQ(arches.GetSegment(1), oldFirst); // the old segment 0 now runs from the new node
    EXPECT_EQ(*arches.GetSegment(1)->GetControlPoint(0), VECTOR3(0.2f, 0.5f, 0));

    arches.AddNode(VECTOR3(), 9); // not a node: nothing
    EXPECT_EQ(arches.GetNodeCount(), 4);
}

TEST(BezierEditing, AddNodeAtSplitsStraightAndCurvedSegments)
{
    Bezier line = Through({VECTOR3(0, 0, 0), VECTOR3(2, 0, 0)});
    // The position is a share of the whole path length: 0.5 of length 2 puts the node at x = 1.
    line.AddNodeAt(0.5f);
    EXPECT_EQ(NodePositions(line), (std::vector<VECTOR3>{VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 0, 0)}));
    EXPECT_EQ(line.GetSegmentType(0), BezierPart::kStraight);
    EXPECT_EQ(line.GetSegmentType(1), BezierPart::kStraight);
    EXPECT_EQ(line.GetNodePercent(1), 0.5f);

    Bezier arches = TwoArches();
    arches.SetAutoAdjust(true); // the split must not re-place any handle
    const std::vector<VECTOR3> before = arches.GetSegment(0)->GetSamples();
    // Copies are taken because the second arch moves from index 1 to index 2 in the split, and its
    // handles must come out exactly equal.
    const VECTOR3 untouched0 = *arches.GetSegment(1)->GetControlPoint(0);
    const VECTOR3 untouched1 = *arches.GetSegment(1)->GetControlPoint(1);
    // Both arches are equally long, so the first one covers 0 to 0.5 and the cut at 0.3 falls
    // inside it. The two new curves together must retrace the old samples.
    arches.AddNodeAt(0.3f);
    ASSERT_EQ(arches.GetNodeCount(), 4);
    EXPECT_TRUE(arches.GetAutoAdjust());
    EXPECT_EQ(arches.GetSegmentType(1), BezierPart::kCurved);
    for (int s = 0; s < 2; ++s)
        for (const VECTOR3& p : arches.GetSegment(s)->GetSamples())
            EXPECT_LT(DistanceToSamples(before, p), 0.01f);
    EXPECT_LT(DistanceToSamples(before, *arches.GetNodePosition(1)), 0.01f);
    EXPECT_EQ(*arches.GetSegment(2)->GetControlPoint(0), untouched0);
    EXPECT_EQ(*arches.GetSegment(2)->GetControlPoint(1), untouched1);
}

TEST(BezierEditing, AddNodeAtCopesWithShortAndBrokenPaths)
{
    Bezier empty(false);
    // A path without a segment has nothing to split, so a path with no node or a single node is
    // left as it is.
    empty.AddNodeAt(0.5f);
    EXPECT_EQ(empty.GetNodeCount(), 0);
    EXPECT_TRUE(empty.GetParts().empty());

    Bezier one(false);
    one.AddNode(VECTOR3(1, 1, 0));
    one.AddNodeAt(0.5f);
    EXPECT_EQ(one.GetNodeCount(), 1);
    EXPECT_EQ(one.GetParts().size(), 1u);

    Bezier odd = Through({VECTOR3(0, 0, 0), VECTOR3(2, 0, 0)});
    // Type 4 is neither straight nor curved. The split reports it and gives up before changing the
    // part list.
    odd.GetSegment(0)->type = 4;
    zeq::test::LogCapture log;
    odd.AddNodeAt(0.5f);
    EXPECT_TRUE(log.Contains("Bezier::AddNodeAt: Bezier segment detected with wrong type=4"));
    EXPECT_EQ(odd.GetNodeCount(), 2);
    EXPECT_EQ(odd.GetParts().size(), 3u);

    // A curve that lacks its handles is split along its chord.
    Bezier bare = Through({VECTOR3(0, 0, 0), VECTOR3(2, 0, 0)}, BezierPart::kCurved, false);
    bare.RecalculatePath();
    // A quarter of the way from (0, 0) to (2, 0) is x = 0.5.
    bare.AddNodeAt(0.25f);
    ASSERT_EQ(bare.GetNodeCount(), 3);
    EXPECT_EQ(*bare.GetNodePosition(1), VECTOR3(0.5f, 0, 0));
}

TEST(BezierEditing, MoveNodeCarriesItsHandles)
{
    Bezier path = TwoArches();
    path.GetNodePosition(1)->Set(1, 1, 2);
    path.RecalculatePath();
    // The move puts the node at z = 0, so from (1, 1, 2) to (3, 4, 0) the shift is (2, 3, -2). The
    // two handles next to the node take the same shift: (0.8, 0.5, 0) becomes (2.8, 3.5, -2).
    path.MoveNode(3, 4, 1, true);
    EXPECT_EQ(*path.GetNodePosition(1), VECTOR3(3, 4, 0));
    ExpectNearEdit(*path.GetSegment(0)->GetControlPoint(1), VECTOR3(2.8f, 3.5f, -2), 1e-5f);
    ExpectNearEdit(*path.GetSegment(1)->GetControlPoint(0), VECTOR3(3.2f, 3.5f, -2), 1e-5f);
    // This handle belongs to node 0, so moving node 1 leaves it alone.
    EXPECT_EQ(*path.GetSegment(0)->GetControlPoint(0), VECTOR3(0.2f, 0.5f, 0));

    path.MoveNodeToPoint(VECTOR2(7, 7), 0, true);
    EXPECT_EQ(*path.GetNodePosition(0), VECTOR3(7, 7, 0));
}

TEST(BezierEditing, MoveNodeOnMissingNodes)
{
    Bezier three = Through({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 0, 0)});
    {
        zeq::test::LogCapture log;
        // A path that already has three nodes does not grow to reach index 5; the call logs a
        // single error and changes nothing.
        three.MoveNode(9, 9, 5, true);
        EXPECT_TRUE(log.Contains("Bezier::MoveNode node at position 5 can't be found, leaving."));
        EXPECT_EQ(log.Count(wxLOG_Error), 1);
    }
    EXPECT_EQ(*three.GetNodePosition(2), VECTOR3(2, 0, 0));

    Bezier empty(false);
    {
        zeq::test::LogCapture log;
        // On an empty path the missing node 1 is created instead, together with a node 0 at the
        // origin, because a segment needs both ends.
        empty.MoveNode(3, 4, 1, true);
        EXPECT_TRUE(log.Contains("Bezier::MoveNode node at position 1 can't be found, creating."));
    }
    ASSERT_EQ(empty.GetNodeCount(), 2);
    EXPECT_EQ(*empty.GetNodePosition(0), VECTOR3());
    EXPECT_EQ(*empty.GetNodePosition(1), VECTOR3(3, 4, 0));

    // With one node there, that node stays where it is.
    Bezier one(false);
    one.AddNode(VECTOR3(5, 5, 0));
    one.MoveNode(3, 4, 1, true);
    ASSERT_EQ(one.GetNodeCount(), 2);
    EXPECT_EQ(*one.GetNodePosition(0), VECTOR3(5, 5, 0));
    EXPECT_EQ(*one.GetNodePosition(1), VECTOR3(3, 4, 0));
}

TEST(BezierEditing, SegmentTypesAndDefaultHandles)
{
    Bezier path = Through({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0)});
    path.SetSegmentTypeAfter(3, 0);
    ASSERT_EQ(path.GetSegmentType(0), BezierPart::kCurved);
    ASSERT_EQ(path.GetSegment(0)->GetControlPointCount(), 2);
    // The default handles are images of each other through the midpoint (0.5, 0): 1 - 0.2333 gives
    // 0.7667 and y changes sign. That makes an S shape, longer than its chord of 1.
    ExpectNearEdit(*path.GetSegment(0)->GetControlPoint(0), VECTOR3(0.2333f, 0.2333f, 0), 1e-4f);
    ExpectNearEdit(*path.GetSegment(0)->GetControlPoint(1), VECTOR3(0.7667f, -0.2333f, 0), 1e-4f);
    EXPECT_EQ(path.GetSegment(0)->GetSamples().size(), 150u);
    EXPECT_GT(path.GetLength(), 1.0f);

    // Neither type 4 nor segment 3 exists here, so both calls are ignored and the curve stays.
    path.SetSegmentTypeAfter(4, 0);
    path.SetSegmentTypeAfter(3, 3);
    EXPECT_EQ(path.GetSegmentType(0), BezierPart::kCurved);

    path.SetSegmentTypeAfter(2, -1); // the current segment
    EXPECT_EQ(path.GetSegmentType(0), BezierPart::kStraight);
    // Going back to straight drops both handles, which makes the length equal to the chord again.
    EXPECT_EQ(path.GetSegment(0)->GetControlPointCount(), 0);
    EXPECT_EQ(path.GetLength(), 1.0f);

    // A new curve after a curve through a smooth node mirrors its first handle into the one before.
    Bezier two = TwoArches();
    // Made straight first, the segment loses its old handles, so the next call has to place new
    // ones.
    two.SetSegmentTypeAfter(2, 1);
    two.SetSegmentTypeAfter(3, 1);
    const VECTOR3 h0 = *two.GetSegment(1)->GetControlPoint(0);
    // The image of h0 through node 1 at (1, 0, 0) is twice the node minus h0, hence the 2.
    ExpectNearEdit(*two.GetSegment(0)->GetControlPoint(1), VECTOR3(2, 0, 0) - h0, 1e-5f);

    Bezier all = Through({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 1, 0)});
    all.SetAllSegmentTypes(3);
    EXPECT_EQ(all.GetSegmentType(0), BezierPart::kCurved);
    EXPECT_EQ(all.GetSegmentType(1), BezierPart::kCurved);
}

TEST(BezierEditing, SplitSegmentAndSplitAt)
{
    Bezier path = Through({VECTOR3(0, 0, 0), VECTOR3(2, 0, 0), VECTOR3(4, 0, 0)});
    // The split is made at the middle of the segment: between x = 2 and x = 4 the new node lands
    // on 3.
    EXPECT_TRUE(path.SplitSegment(1));
    EXPECT_EQ(path.GetCurrentSegment(), 1);
    EXPECT_EQ(*path.GetNodePosition(2), VECTOR3(3, 0, 0));
    {
        zeq::test::LogCapture log;
        // The path now has four nodes, so its segments run from 0 to 2 and index 3 names the last
        // node, with no segment after it.
        EXPECT_FALSE(path.SplitSegment(path.GetNodeCount() - 1));
        EXPECT_TRUE(log.Contains("Bezier::SplitSegment(3) segment + 1 does not exist.  requested segment cannot be split"));
    }

    Bezier whole = Through({VECTOR3(0, 0, 0), VECTOR3(2, 0, 0)});
    // SplitAt returns the piece before the cut and leaves the rest in the path itself. A cut at
    // the very end therefore empties the original.
    std::shared_ptr<Bezier> all = whole.SplitAt(1.0f);
    EXPECT_EQ(whole.GetNodeCount(), 0);
    EXPECT_TRUE(whole.GetParts().empty());
    EXPECT_EQ(NodePositions(*all), (std::vector<VECTOR3>{VECTOR3(0, 0, 0), VECTOR3(2, 0, 0)}));

    Bezier half = Through({VECTOR3(0, 0, 0), VECTOR3(2, 0, 0)});
    half.SetColour(VECTOR4(1, 0, 0, 1));
    std::shared_ptr<Bezier> lead = half.SplitAt(0.5f);
    EXPECT_EQ(NodePositions(*lead), (std::vector<VECTOR3>{VECTOR3(0, 0, 0), VECTOR3(1, 0, 0)}));
    EXPECT_EQ(NodePositions(half), (std::vector<VECTOR3>{VECTOR3(1, 0, 0), VECTOR3(2, 0, 0)}));
    // A piece without inner nodes has nothing to smooth: it keeps the path's auto adjust.
    EXPECT_TRUE(lead->GetAutoAdjust());
    // The colour stays with the original; the returned piece starts out white.
    EXPECT_EQ(lead->GetColour(), VECTOR4(1, 1, 1, 1));
    EXPECT_EQ(half.GetColour(), VECTOR4(1, 0, 0, 1));
    // Percentages are worked out again for the shortened path, so its last node is back at 1.
    EXPECT_EQ(half.GetNodePercent(1), 1.0f);

    // Cut inside the second of three segments: both pieces meet at the cut and keep the shape.
    Bezier arches = TwoArches();
    // The point has to be read before the cut, since afterwards the same percentage refers to the
    // shorter path. With two equal arches, 0.75 is halfway along the second.
    const VECTOR3 at = arches.GetPointAt(0.75f);
    arches.SetAutoAdjust(true);
    std::shared_ptr<Bezier> front = arches.SplitAt(0.75f);
    ASSERT_EQ(front->GetNodeCount(), 3);
    ASSERT_EQ(arches.GetNodeCount(), 2);
    // Its inner node keeps the handles the cut left: the piece is not smoothed again.
    EXPECT_FALSE(front->GetAutoAdjust());
    // Tolerance 0: both pieces must hold the very same cut point, or a gap would open between
    // them.
    ExpectNearEdit(*front->GetNodePosition(2), *arches.GetNodePosition(0), 0);
    ExpectNearEdit(*arches.GetNodePosition(0), at, 0.02f);
    EXPECT_EQ(front->GetSegmentType(1), BezierPart::kCurved);
    EXPECT_EQ(arches.GetSegmentType(0), BezierPart::kCurved);
}

TEST(BezierEditing, DeleteSegmentRemovesANodeAndOneSegment)
{
    Bezier two = Through({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0)});
    // Two nodes are the least that make a segment, so nothing is deleted from such a path.
    two.DeleteSegment(1);
    EXPECT_EQ(two.GetNodeCount(), 2);

    Bezier last = Through({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 0, 0), VECTOR3(3, 0, 0)});
    // The current segment is the last one, index 2, which disappears with node 3. The index must
    // move back to 1 to stay valid.
    last.SetCurrentSegment(2);
    last.DeleteSegment(3);
    EXPECT_EQ(NodePositions(last), (std::vector<VECTOR3>{VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 0, 0)}));
    EXPECT_EQ(last.GetCurrentSegment(), 1);

    Bezier inner = Through({VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 0, 0), VECTOR3(3, 0, 0)});
    // The curved type marks segment 0, so the test can tell which of the two segments beside the
    // deleted node survives.
    inner.GetSegment(0)->type = BezierPart::kCurved;
    inner.DeleteSegment(1);
    EXPECT_EQ(NodePositions(inner), (std::vector<VECTOR3>{VECTOR3(0, 0, 0), VECTOR3(2, 0, 0), VECTOR3(3, 0, 0)}));
    EXPECT_EQ(inner.GetSegmentType(0), BezierPart::kCurved); // segment 0 now reaches the old node 2
    EXPECT_EQ(inner.GetSegmentType(1), BezierPart::kStraight);
    EXPECT_EQ(inner.GetCurrentSegment(), 0);
}

TEST(BezierEditing, MirrorAboutTheCentreOrAPoint)
{
    Bezier path = Through({VECTOR3(0, 0, 0), VECTOR3(4, 2, 0)});
    // Axis 0 flips x, and a null point means the path's own centre. Here that is x = 2, so 0 and 4
    // change places while y stays.
    path.Mirror(0, nullptr);
    EXPECT_EQ(NodePositions(path), (std::vector<VECTOR3>{VECTOR3(4, 0, 0), VECTOR3(0, 2, 0)}));

    Bezier curve = TwoArches();
    const VECTOR3 about(0, 0, 0);
    // Flipping y about the origin turns a handle at 0.5 into -0.5 and leaves the nodes, which lie
    // on y = 0, in place.
    curve.Mirror(1, &about);
    EXPECT_EQ(*curve.GetSegment(0)->GetControlPoint(0), VECTOR3(0.2f, -0.5f, 0));
    EXPECT_EQ(*curve.GetNodePosition(2), VECTOR3(2, 0, 0));
    // 7 is not an axis; the test asks no more than that the call returns.
    curve.Mirror(7, &about);
}

TEST(BezierEditing, DragsAndClicksOnPickedParts)
{
    Bezier path = TwoArches();
    path.SetAutoAdjust(true);
    // The names give the kind, the segment and the handle. A drag by hand switches automatic
    // placement off, which would otherwise move the handle again. Node 1 is smooth, so the handle
    // across it is mirrored through (1, 0): 2 - 0.9 = 1.1 and y becomes -0.7.
    path.DragPickedPart(0, {Bezier::kPickHandle, 0, 1}, VECTOR3(0.9f, 0.7f, 0), true);
    EXPECT_FALSE(path.GetAutoAdjust());
    EXPECT_EQ(*path.GetSegment(0)->GetControlPoint(1), VECTOR3(0.9f, 0.7f, 0));
    ExpectNearEdit(*path.GetSegment(1)->GetControlPoint(0), VECTOR3(1.1f, -0.7f, 0), 1e-5f);

    // The height of the picked point is dropped: z = 5 ends up as 0.
    path.DragPickedPart(0, {Bezier::kPickNode, 2}, VECTOR3(3, 1, 5), true);
    EXPECT_EQ(*path.GetNodePosition(2), VECTOR3(3, 1, 0));
    path.DragPickedPart(0, {Bezier::kPickNode}, VECTOR3(3, 1, 5), true); // too few names
    path.DragPickedPart(0, {Bezier::kPickSegment, 0}, VECTOR3(9, 9, 0), true);
    EXPECT_EQ(path.GetNodeCount(), 3);

    const int handle[] = {Bezier::kPickHandle, 0, 1};
    // Handle 1 of segment 0 belongs to node 1, so the click acts on that node's smooth flag. The
    // first call clears it and the second sets it again.
    path.ClickPickedPart(handle, VECTOR3(), false, true);
    EXPECT_FALSE(path.GetNode(1)->smooth);
    path.ClickPickedPart(handle, VECTOR3(), false, false);
    EXPECT_TRUE(path.GetNode(1)->smooth);

    Bezier line = Through({VECTOR3(0, 0, 0), VECTOR3(2, 0, 0), VECTOR3(4, 0, 0)});
    const int segment[] = {Bezier::kPickSegment, 1};
    // With false as the third argument a click on a segment just makes it current; with true, as
    // below, it also inserts a node at the clicked point.
    line.ClickPickedPart(segment, VECTOR3(3, 0.1f, 0), false, false);
    EXPECT_EQ(line.GetNodeCount(), 3);
    EXPECT_EQ(line.GetCurrentSegment(), 1);
    line.ClickPickedPart(segment, VECTOR3(3, 0.0f, 0), true, false);
    ASSERT_EQ(line.GetNodeCount(), 4);
    ExpectNearEdit(*line.GetNodePosition(2), VECTOR3(3, 0, 0), 1e-5f);
}

} // namespace bezier_editing_test
