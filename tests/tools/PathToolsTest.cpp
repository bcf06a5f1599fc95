// The path tools' model work without a display: smoothing the selection's paths over a range,
// the follow-the-leader chain, and the cascade's orders, groups and holds.
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drill/DrillLocation.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MotionControl.h"
#include "forms/Form.h"
#include "foundation/Bezier.h"
#include "support/DrillBuilder.h"
#include "support/PerformerGroupProbe.h"
#include "tools/paths/ToolCascade.h"
#include "tools/paths/ToolFollowLeader.h"
#include "tools/paths/ToolPPanel.h"
#include "undo/UndoSingleton.h"

namespace pathtools_test
{
using PerformerPtr = std::shared_ptr<Performer>;

// Backs the tests of three path tools on a real roster and set list, with no window open. SetUp
// and TearDown reset the process-wide singletons around each test, and the derived fixtures build
// a small drill with DrillBuilder and place its dots by hand. Each test then drives a tool through
// its public calls and reads the result back from the performers: dots, path lengths, subsets or
// holds. Undo is checked through the shared history, both for the number of steps and for what a
// step brings back.
class PathToolsModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An identity snap keeps every clicked or dragged point exactly where the test puts it, so
        // expected positions can be written as plain numbers.
        Form::SetSnapFunction([](const VECTOR3& p) { return p; });
        // The history outlives a single test. Dropping it here makes every GetUndoCount check
        // start from zero.
        UndoSingleton::DestroyInstance();
    }
    void TearDown() override
    {
        // History, roster and set list are process-wide, so whatever stays in them would be seen
        // by the next test's drill.
        UndoSingleton::DestroyInstance();
        PerformerListSingleton::DestroyInstance();
        GetDLS()->ClearSetList();
        Form::SetSnapFunction(nullptr);
    }

    // Fetched anew on each call, so no test keeps a reference across a DestroyInstance.
    static UndoSingleton& History() { return *UndoSingleton::Instance(); }
    static std::unique_ptr<PerformerGroup> GroupOf(const std::vector<PerformerPtr>& members)
    {
        auto group = std::make_unique<PerformerGroup>(std::string(), false);
        for (const PerformerPtr& p : members)
            group->AddMember(p);
        return group;
    }
    // The performer's dot in every listed set, one point per set from set 1 on.
    static void PlaceDots(const PerformerPtr& p, const std::vector<VECTOR3>& dots)
    {
        // Index i belongs to set i + 1 at subset 0: dots[0] is where the performer stands in set
        // 1. A list shorter than the set list leaves the later sets as they were.
        for (std::size_t i = 0; i < dots.size(); ++i)
            p->SetPositionFromVector(dots[i], static_cast<int>(i) + 1, 0);
    }
    static void ExpectAt(const VECTOR3& actual, float x, float y, const std::string& what)
    {
        // Only x and y are compared; z takes no part in these tests.
        EXPECT_NEAR(actual.v[0], x, 1e-3f) << what;
        EXPECT_NEAR(actual.v[1], y, 1e-3f) << what;
    }
    // True when each motion object of the set is a Bezier whose segments are all of type 2. A
    // motion of another kind makes it false; a set without motion objects, or a path of one node,
    // passes because there is nothing to reject.
    static bool IsStraight(const PerformerPtr& p, int set)
    {
        for (const auto& motion : p->GetSetData(set)->GetMotionControl()->GetMotionObjects())
        {
            auto* bezier = dynamic_cast<MOBezier*>(motion.get());
            if (bezier == nullptr)
                return false;
            // A path of n nodes has n - 1 segments, so three nodes check segments 0 and 1. A
            // single node skips the loop.
            for (int s = 0; s + 1 < bezier->GetBezier()->GetNodeCount(); ++s)
                if (bezier->GetBezier()->GetSegmentType(s) != 2)
                    return false;
        }
        return true;
    }
    // Gives the live path, not a copy, so a test can bend it in place. The result is null if no
    // motion is found for the subset or if it is not a Bezier, and callers have to check it. The
    // shared pointer keeps the path valid after the local motion pointer is gone.
    static std::shared_ptr<Bezier> PathOf(const PerformerPtr& p, int set, int subset)
    {
        std::shared_ptr<MotionObject> motion;
        p->GetSetData(set)->GetMotionControl()->FindMOForSubset(subset, &motion, nullptr);
        auto* bezier = dynamic_cast<MOBezier*>(motion.get());
        return bezier ? bezier->GetBezier() : nullptr;
    }
};

// ---- Smoothing ----

class Smoothing : public PathToolsModel
{
protected:
    // Sets of 8, 8, 16 (two subsets), 8 and 8 counts; two performers off the line in sets 3 and 4.
    void SetUp() override
    {
        // An override replaces the base SetUp, so it has to be called by hand, and first: the
        // drill must be built on fresh singletons.
        PathToolsModel::SetUp();
        zeq::test::DrillBuilder builder;
        builder.Sets(2).SetOfSubsets({8, 8}).Sets(2).Performers(2);
        builder.Build();
        performers = builder.GetPerformers();
        for (std::size_t i = 0; i < performers.size(); ++i)
        {
            // The second performer walks the same shape 50 units higher, which shows that each one
            // is smoothed on a line of its own.
            const float y = 50.0f * static_cast<float>(i);
            // The dots of sets 2 and 5 lie 32 units apart in x at the same y, and the moves
            // between them take 8 + 16 + 8 = 32 counts. The straight line therefore runs one unit
            // per count, and the stops at x = 5 and x = 20 are off it in both directions.
            PlaceDots(performers[i], {VECTOR3(0, y, 0), VECTOR3(0, y, 0), VECTOR3(5, y + 10, 0), VECTOR3(20, y - 7, 0),
                                      VECTOR3(32, y, 0)});
            // Gives the performer a part of its own from count 8 of set 3, so that smoothing has a
            // subset to remove and undo has one to bring back.
            performers[i]->InsertSubset(3, 1, 8);
        }
        selection = GroupOf(performers);
    }
    std::vector<PerformerPtr> performers;
    std::unique_ptr<PerformerGroup> selection;
};

TEST_F(Smoothing, PutsTheStopsOnTheLineInProportionToTheCountsAndUndoesAsOneStep)
{
    // Without this precondition the later check that the subset is gone would prove nothing.
    ASSERT_TRUE(performers[0]->HasSubset(3, 1));
    // The range runs from the dot of set 2 to the dot of set 5. These two stay fixed, and the
    // stops between them move.
    EXPECT_EQ(ToolPPanel::SmoothPaths(selection.get(), DrillLocation(2, 0, 0), DrillLocation(5, 0, 0)),
              ToolPPanel::Smoothing::kRange);
    for (std::size_t i = 0; i < performers.size(); ++i)
    {
        const float y = 50.0f * static_cast<float>(i);
        // Set 3 is reached after the 8 counts of set 2, so x goes from 5 to 8. Set 4 comes after 8
        // + 16 = 24 counts, so x goes from 20 to 24. Both return to the performer's own y.
        ExpectAt(performers[i]->GetPositionAtSubset(3, 0), 32.0f * 8 / 32, y, "set 3");
        ExpectAt(performers[i]->GetPositionAtSubset(4, 0), 32.0f * 24 / 32, y, "set 4");
        EXPECT_FALSE(performers[i]->HasSubset(3, 1));
        // Set 5 is left out because it only ends the range; the moves inside it are those starting
        // in sets 2, 3 and 4.
        for (int set = 2; set <= 4; ++set)
            EXPECT_TRUE(IsStraight(performers[i], set)) << set;
    }
    // Two performers with several changes each still make a single step, so one Undo has to
    // restore dots and subsets together.
    EXPECT_EQ(History().GetUndoCount(), 1);
    History().Undo();
    ExpectAt(performers[0]->GetPositionAtSubset(3, 0), 5, 10, "set 3 after undo");
    ExpectAt(performers[0]->GetPositionAtSubset(4, 0), 20, -7, "set 4 after undo");
    EXPECT_TRUE(performers[0]->HasSubset(3, 1));
}

TEST_F(Smoothing, OneSubsetIsStraightenedWithoutMovingADot)
{
    // The shared path of the first performer's move out of set 2, edited below without going
    // through the tool.
    std::shared_ptr<Bezier> path = PathOf(performers[0], 2, 0);
    ASSERT_NE(path, nullptr);
    // Any type other than 2 makes IsStraight false. The assert after the recalculation confirms
    // that there is really something to straighten.
    path->SetSegmentTypeAfter(3, 0);
    path->RecalculatePath();
    ASSERT_FALSE(IsStraight(performers[0], 2));
    // From set 2 to set 3 there is one move and no stop between its ends, so only the shape can
    // change. The distinct return value tells this case from a smoothed range.
    EXPECT_EQ(ToolPPanel::SmoothPaths(selection.get(), DrillLocation(2, 0, 0), DrillLocation(3, 0, 0)),
              ToolPPanel::Smoothing::kOneSubset);
    EXPECT_TRUE(IsStraight(performers[0], 2));
    // The end of the move keeps its off-line place at (5, 10), since it is an end of the range
    // here and not a stop inside it.
    ExpectAt(performers[0]->GetPositionAtSubset(3, 0), 5, 10, "set 3");
    EXPECT_EQ(History().GetUndoCount(), 1);
}

TEST_F(Smoothing, NothingHappensWithoutASelectionOrWithoutCounts)
{
    PerformerGroup empty(std::string(), false);
    EXPECT_EQ(ToolPPanel::SmoothPaths(&empty, DrillLocation(2, 0, 0), DrillLocation(5, 0, 0)),
              ToolPPanel::Smoothing::kNothing);
    // A range that starts where it ends spans no counts: no division by them, no step.
    for (const DrillLocation& at : {DrillLocation(3, 0, 0), DrillLocation(1, 0, 0)})
        EXPECT_EQ(ToolPPanel::SmoothPaths(selection.get(), at, at), ToolPPanel::Smoothing::kNothing);
    // Calls that return kNothing must not leave empty steps in the history either.
    EXPECT_EQ(History().GetUndoCount(), 0);
    ExpectAt(performers[0]->GetPositionAtSubset(3, 0), 5, 10, "set 3");
    EXPECT_TRUE(performers[0]->HasSubset(3, 1));
}

// ---- Follow the leader ----

class FollowLeader : public PathToolsModel
{
protected:
    // Three sets; A, B and C standing at (10, 0), (12, 0) and (14, 0); the location is set 2.
    void SetUp() override
    {
        PathToolsModel::SetUp();
        zeq::test::DrillBuilder builder;
        builder.Sets(3).Performers(3);
        builder.Build();
        performers = builder.GetPerformers();
        for (std::size_t i = 0; i < performers.size(); ++i)
        {
            const VECTOR3 at(10.0f + 2.0f * static_cast<float>(i), 0, 0);
            // The same dot in all three sets means that nobody moves at first. Path lengths start
            // at 0, and any later displacement comes from the tool.
            PlaceDots(performers[i], {at, at, at});
        }
        // With set 2 current, the tool edits the move that ends there. That is why the tests read
        // dots at set 2 and path lengths at set 1.
        GetDLS()->SetCurrentSetAndCount(2, 0);
    }
    // A straight leader path from the leader's start to the point.
    void DrawStraightTo(ToolFollowLeader& tool, float x, float y)
    {
        // The click adds a node and its segment. Changing the segment types on the path object
        // afterwards goes past the tool, so the path has to be recalculated and then handed to the
        // performers, in that order, or they would keep the shape from the click.
        tool.LeftMouseDown(VECTOR3(x, y, 0));
        tool.GetLeaderPath()->SetAllSegmentTypes(2);
        tool.GetLeaderPath()->RecalculatePath();
        tool.SetPathToPerformers();
    }
    std::vector<PerformerPtr> performers;
};

TEST_F(FollowLeader, OnePerformerWalksTheWholeDrawnPath)
{
    // A group of one has a leader and no followers, which leaves only the drawn path to check. The
    // performer starts at (14, 0).
    auto group = GroupOf({performers[2]});
    ToolFollowLeader tool;
    tool.CreateNewPath(group.get());
    EXPECT_TRUE(tool.IsCreationMode());
    tool.LeftMouseDown(VECTOR3(14, 6, 0));
    tool.LeftMouseDown(VECTOR3(20, 6, 0));
    // The second clicked segment has type 3, not the 2 that IsStraight accepts. The performer's
    // path is therefore compared with the length of the leader path itself and not with a sum of
    // straight distances.
    EXPECT_EQ(tool.GetLeaderPath()->GetSegmentType(1), 3);
    ExpectAt(performers[2]->GetPositionAtSubset(2, 0), 20, 6, "end");
    EXPECT_NEAR(performers[2]->GetLengthOfPathForSet(1, 0), tool.GetLeaderPath()->GetLength(), 1e-2f);
}

TEST_F(FollowLeader, TheLineWalksTheChainEachTheLengthOfTheDrawnPath)
{
    // A missing member anywhere, the leader's place included, changes nothing.
    for (const bool withGhosts : {false, true})
    {
        auto group = GroupOf(performers);
        if (withGhosts)
        {
            auto withMissing = std::make_unique<PerformerGroup>(std::string(), false);
            // These ids stand for members with no performer behind them. They go before, between
            // and after the real ones; the last takes the end of the list, where the leader is
            // looked for.
            PerformerGroupProbe::AddIdOnly(*withMissing, "999999");
            withMissing->AddMember(performers[0]);
            PerformerGroupProbe::AddIdOnly(*withMissing, "999998");
            withMissing->AddMember(performers[1]);
            withMissing->AddMember(performers[2]);
            PerformerGroupProbe::AddIdOnly(*withMissing, "999997");
            group = std::move(withMissing);
        }
        {
            ToolFollowLeader tool;
            tool.CreateNewPath(group.get());
            // The last real member leads, so the path starts at C's dot even when a missing member
            // follows C in the group.
            ExpectAt(*tool.GetLeaderPath()->GetNodePosition(0), 14, 0, "leader start");
            // The path is 6 units straight up from (14, 0). Each follower first walks along the
            // line to C's start and then up: B goes 2 + 4 and ends at (14, 4), A goes 4 + 2 and
            // ends at (14, 2). The spacing of 2 is kept and all walk 6 units.
            DrawStraightTo(tool, 14, 6);
            ExpectAt(performers[2]->GetPositionAtSubset(2, 0), 14, 6, "C");
            ExpectAt(performers[1]->GetPositionAtSubset(2, 0), 14, 4, "B");
            ExpectAt(performers[0]->GetPositionAtSubset(2, 0), 14, 2, "A");
            for (const PerformerPtr& p : performers)
                EXPECT_NEAR(p->GetLengthOfPathForSet(1, 0), 6.0f, 1e-2f);
            // Only the end of the move is set; the dot it starts from stays put.
            ExpectAt(performers[0]->GetPositionAtSubset(1, 0), 10, 0, "A's start");
        }
        // Closing without accepting puts everyone back.
        ExpectAt(performers[0]->GetPositionAtSubset(2, 0), 10, 0, "A restored");
    }
}

TEST_F(FollowLeader, CancelRestoresEverythingAndAcceptIsOneUndoStep)
{
    auto group = GroupOf(performers);
    {
        ToolFollowLeader tool;
        tool.CreateNewPath(group.get());
        DrawStraightTo(tool, 14, 6);
        tool.LeftMouseDown(VECTOR3(18, 6, 0));
        tool.FinishSettingPoints();
        // A drag of node 1; node 0 never moves.
        const int node0[2] = {Bezier::kPickNode, 0};
        // The qualified name picks the base class's ProcessHits. The array holds the kind of thing
        // picked and then the node's index, and the motion call that follows drags that node.
        tool.Tool::ProcessHits(2, node0);
        tool.OnMouseMotion(VECTOR3(30, 30, 0));
        // The path's first node is the leader's own dot, so a drag to (30, 30) has to leave it at
        // (14, 0).
        ExpectAt(*tool.GetLeaderPath()->GetNodePosition(0), 14, 0, "node 0");
        const int node1[2] = {Bezier::kPickNode, 1};
        tool.Tool::ProcessHits(2, node1);
        // Node 1 was placed at (14, 6) by the first click and may be moved freely.
        tool.OnMouseMotion(VECTOR3(14, 8, 0));
        ExpectAt(*tool.GetLeaderPath()->GetNodePosition(1), 14, 8, "node 1");
    }
    for (std::size_t i = 0; i < performers.size(); ++i)
    {
        ExpectAt(performers[i]->GetPositionAtSubset(2, 0), 10.0f + 2.0f * static_cast<float>(i), 0, "cancelled");
        // Both the dots and the paths have to come back: a restored dot with the drawn curve still
        // in place would show a length above 0.
        EXPECT_NEAR(performers[i]->GetLengthOfPathForSet(1, 0), 0.0f, 1e-4f);
    }
    // A cancelled path leaves no trace in the history, although the performers did change while it
    // was being drawn.
    EXPECT_EQ(History().GetUndoCount(), 0);

    {
        ToolFollowLeader tool;
        tool.CreateNewPath(group.get());
        DrawStraightTo(tool, 14, 6);
        tool.FinishSettingPoints();
        tool.AcceptPath();
        // Once accepted, nothing is pending, so destroying the tool at the end of this block must
        // not put the performers back. The next check relies on that.
        EXPECT_FALSE(tool.HasPendingUndo());
    }
    ExpectAt(performers[0]->GetPositionAtSubset(2, 0), 14, 2, "accepted");
    ASSERT_EQ(History().GetUndoCount(), 1);
    // A single Undo returns all three performers, not the leader alone.
    History().Undo();
    for (std::size_t i = 0; i < performers.size(); ++i)
        ExpectAt(performers[i]->GetPositionAtSubset(2, 0), 10.0f + 2.0f * static_cast<float>(i), 0, "undone");
    History().Redo();
    ExpectAt(performers[1]->GetPositionAtSubset(2, 0), 14, 4, "redone");
}

TEST_F(FollowLeader, StartingAgainRestoresFirstAndReverseMakesTheFirstMemberLead)
{
    auto group = GroupOf(performers);
    ToolFollowLeader tool;
    tool.CreateNewPath(group.get());
    DrawStraightTo(tool, 14, 6);
    // Starting over while a path is pending first takes that path back. Otherwise the new chain
    // would be measured from dots the first drawing had moved. The fresh path holds the start node
    // alone.
    tool.CreateNewPath(group.get());
    ExpectAt(performers[2]->GetPositionAtSubset(2, 0), 14, 0, "restored");
    EXPECT_EQ(tool.GetLeaderPath()->GetNodeCount(), 1);

    // The group itself is reordered, so the caller's group now ends with the former first member.
    // The path restarts at that member's dot.
    tool.ReverseStartPos();
    EXPECT_EQ(group->GetPerformerAt(2), performers[0]);
    ExpectAt(*tool.GetLeaderPath()->GetNodePosition(0), 10, 0, "new leader's start");
    DrawStraightTo(tool, 10, 6);
    ExpectAt(performers[0]->GetPositionAtSubset(2, 0), 10, 6, "new leader");
    // The former leader stands 4 units from the new one: it walks 4 units to (10, 0) and the
    // remaining 2 upwards, ending at (10, 2).
    ExpectAt(performers[2]->GetPositionAtSubset(2, 0), 10, 2, "new tail");
}

TEST_F(FollowLeader, AMemberWithoutTheSubsetGetsItAndUndoTakesItAway)
{
    // A second drill takes the place of the fixture's three performers, since this case needs a
    // set with subsets.
    zeq::test::DrillBuilder builder;
    builder.Sets(1).SetOfSubsets({4, 4}).Sets(1).Performers(2);
    builder.Build();
    const std::vector<PerformerPtr> two = builder.GetPerformers();
    two[0]->InsertSubset(2, 1, 4);
    // One performer has a part in the subset and the other has none, whatever the builder set up.
    // The assert below holds this as the starting state.
    two[1]->DeleteSubset(2, 1);
    ASSERT_FALSE(two[1]->HasSubset(2, 1));
    // The location is the subset's start, so the path has to end at a dot the second performer
    // does not have yet.
    GetDLS()->SetCurrentSetAndSubset(2, 1, 0);
    auto group = GroupOf(two);
    {
        ToolFollowLeader tool;
        tool.CreateNewPath(group.get());
        // The missing part is added as soon as the path is started, before any point is drawn.
        EXPECT_TRUE(two[1]->HasSubset(2, 1));
        DrawStraightTo(tool, 3, 3);
        tool.AcceptPath();
    }
    EXPECT_TRUE(two[1]->HasSubset(2, 1));
    // The added part belongs to the accepted step, so undoing the path also removes it.
    History().Undo();
    EXPECT_FALSE(two[1]->HasSubset(2, 1));
}

// ---- Cascade ----

class Cascade : public PathToolsModel
{
protected:
    // n performers moving 4 units each through set 1 (16 counts), in a line along x.
    void Build(int n, int counts = 16)
    {
        zeq::test::DrillBuilder builder;
        builder.Sets(1, counts).Sets(1).Performers(n);
        builder.Build();
        performers = builder.GetPerformers();
        for (std::size_t i = 0; i < performers.size(); ++i)
        {
            const float x = static_cast<float>(i);
            PlaceDots(performers[i], {VECTOR3(x, 0, 0), VECTOR3(x, 4, 0)});
        }
        selection = GroupOf(performers);
    }
    // The orders name performers, so they have to be built again after each Build or change of
    // order, and before ApplyCascade. Departure comes first because the arrival order can follow
    // it.
    void Orders()
    {
        tool.BuildDepartureOrder(selection.get(), 1, 0);
        tool.BuildArrivalOrder(selection.get(), 1, 0);
    }
    // The holds are listed in roster order, not in the order of the cascade. With the selection
    // order both are the same.
    std::vector<int> StartHolds() const
    {
        std::vector<int> holds;
        for (const PerformerPtr& p : performers)
            holds.push_back(p->GetStartSubholdCounts(1, 0));
        return holds;
    }
    std::vector<int> EndHolds() const
    {
        std::vector<int> holds;
        for (const PerformerPtr& p : performers)
            holds.push_back(p->GetEndSubholdCounts(1, 0));
        return holds;
    }
    // Turns roster indices into performers, so that an expected order reads as a list of numbers.
    std::vector<PerformerPtr> Expected(const std::vector<int>& order) const
    {
        std::vector<PerformerPtr> list;
        for (int i : order)
            list.push_back(performers[static_cast<std::size_t>(i)]);
        return list;
    }

    ToolCascade tool;
    std::vector<PerformerPtr> performers;
    std::unique_ptr<PerformerGroup> selection;
};

TEST_F(Cascade, DepartureGroupsTakeCEachAndTheLastTheRest)
{
    struct Case
    {
        int groups;
        int size;
        std::vector<int> holds;
    };
    // The first group leaves on count 3 and so holds 2; each later group holds 2 more. Ten
    // performers in 3 groups of 4 split 4, 4, 2. With size 3 the last group takes 4, and with 2
    // groups of 3 it takes 7. In the final case nobody is left for the fourth group.
    const Case cases[] = {
        {3, 4, {2, 2, 2, 2, 4, 4, 4, 4, 6, 6}},
        {3, 3, {2, 2, 2, 4, 4, 4, 6, 6, 6, 6}},
        {2, 3, {2, 2, 2, 4, 4, 4, 4, 4, 4, 4}},
        {4, 4, {2, 2, 2, 2, 4, 4, 4, 4, 6, 6}},
    };
    for (const Case& c : cases)
    {
        // A fresh drill for each case keeps the holds of the previous one out of the result.
        Build(10);
        tool.SetDepartureOrder(ToolCascade::kDepartSelection);
        tool.SetFirstGroupLeavesOnCount(3);
        tool.SetCountsBetweenStepoffs(2);
        tool.SetDepartureNumberOfGroups(c.groups);
        tool.SetDepartureGroupSize(c.size);
        Orders();
        tool.ApplyCascade(1, 0, 16);
        EXPECT_EQ(StartHolds(), c.holds) << c.groups << "/" << c.size;
    }
}

TEST_F(Cascade, ArrivalGroupsAreEvenAndHoldLessEachTime)
{
    Build(11);
    tool.SetDepartureOrder(ToolCascade::kDepartSelection);
    // With departure off, only the ending holds are written, and the selection order decides who
    // is in which group.
    tool.SetDepartureEnabled(false);
    tool.SetArrivalEnabled(true);
    tool.SetArrivalNumberOfGroups(4);
    // The size of 9 has no effect on the result: the number of groups alone divides the
    // performers.
    tool.SetArrivalGroupSize(9);
    tool.SetFirstGroupArrivesOnCount(13);
    Orders();
    tool.ApplyCascade(1, 0, 16);
    // The first group arrives on count 13 of 16 and holds 16 + 1 - 13 = 4; each later group
    // arrives one count later and holds one less. Eleven performers in four groups split 2, 3, 3,
    // 3.
    EXPECT_EQ(EndHolds(), (std::vector<int>{4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1}));

    // E = counts + 1 gives the first group no hold; E = counts one count.
    for (const auto& [first, hold] : {std::pair{17, 0}, std::pair{16, 1}})
    {
        Build(2);
        tool.SetArrivalNumberOfGroups(1);
        tool.SetFirstGroupArrivesOnCount(first);
        Orders();
        tool.ApplyCascade(1, 0, 16);
        EXPECT_EQ(EndHolds(), (std::vector<int>{hold, hold})) << first;
    }
}

TEST_F(Cascade, TheSixteenCountExampleHoldsBothEnds)
{
    Build(10);
    tool.SetDepartureOrder(ToolCascade::kDepartSelection);
    tool.SetArrivalEnabled(true);
    tool.SetFirstGroupLeavesOnCount(3);
    tool.SetCountsBetweenStepoffs(2);
    tool.SetDepartureGroupSize(4);
    tool.SetDepartureNumberOfGroups(3);
    tool.SetFirstGroupArrivesOnCount(13);
    tool.SetArrivalNumberOfGroups(2);
    Orders();
    tool.ApplyCascade(1, 0, 16);
    // The two cascades use different groups: three of up to 4 for leaving, two of 5 for arriving.
    // The last performer waits 6 counts and stands 3 at the end, which leaves 7 of the 16 for the
    // move.
    EXPECT_EQ(StartHolds(), (std::vector<int>{2, 2, 2, 2, 4, 4, 4, 4, 6, 6}));
    EXPECT_EQ(EndHolds(), (std::vector<int>{4, 4, 4, 4, 4, 3, 3, 3, 3, 3}));
    // A start hold as long as the move leaves the path one count.
    Build(1);
    // Arrival is switched off so that no ending hold takes counts away from the limit being
    // tested.
    tool.SetArrivalEnabled(false);
    tool.SetFirstGroupLeavesOnCount(17);
    tool.SetDepartureNumberOfGroups(1);
    Orders();
    tool.ApplyCascade(1, 0, 16);
    // Leaving on count 17 asks for a hold of 16, all the counts there are. It is cut to 15.
    EXPECT_EQ(StartHolds(), (std::vector<int>{15}));
}

TEST_F(Cascade, ByDistanceBreaksTiesBothWaysAndRandomShufflesAgreeWithinASecond)
{
    Build(5);
    // Equal (no) moves except performer 4; then larger y, then larger x, then selection order.
    const VECTOR3 places[] = {VECTOR3(0, 5, 0), VECTOR3(3, 5, 0), VECTOR3(1, 9, 0), VECTOR3(0, 5, 0), VECTOR3(0, 0, 0)};
    for (std::size_t i = 0; i < performers.size(); ++i)
        PlaceDots(performers[i], {places[i], i == 4 ? VECTOR3(0, 30, 0) : places[i]});
    Orders();
    // Performer 4 moves 30 units and comes first. Of those that stand still, 2 has the largest y;
    // 1 and the pair 0 and 3 share y = 5, and 1 has the larger x. 0 and 3 stand on the same spot
    // and keep their selection order.
    EXPECT_EQ(tool.GetDeparturePerformers(), Expected({4, 2, 1, 0, 3}));
    EXPECT_EQ(tool.GetArrivalPerformers(), Expected({4, 2, 1, 0, 3}));
    tool.SetDepartureOrder(ToolCascade::kDepartSelection);
    tool.SetArrivalOrder(ToolCascade::kArriveByDistance);
    Orders();
    // By distance the arrival order runs the other way, with smaller y and smaller x first and the
    // long move last. Only 0 and 3 are not swapped, because a full tie still falls back to the
    // selection order.
    EXPECT_EQ(tool.GetArrivalPerformers(), Expected({0, 3, 1, 2, 4}));

    tool.SetDepartureOrder(ToolCascade::kDepartRandom);
    tool.SetArrivalOrder(ToolCascade::kArriveRandom);
    // Two random orders do not count as matching, so the arrival list is shuffled by itself and
    // not copied from the departure list.
    EXPECT_FALSE(tool.ArrivalMatchesDeparture());
    std::time_t before = 0;
    // Both shuffles agree only when made in the same second of the clock. If the second changes
    // while the orders are built, the comparison would be chance, so the pair is built again.
    do
    {
        before = std::time(nullptr);
        Orders();
    } while (std::time(nullptr) != before);
    EXPECT_EQ(tool.GetArrivalPerformers(), tool.GetDeparturePerformers());
}

TEST_F(Cascade, RecalculatingKeepsTheGroupValuesUsable)
{
    Build(10);
    // A changed selection discards the old division and puts all ten performers into one group on
    // each side.
    tool.SetLastChangedId(ToolCascade::kChangedSelection);
    tool.RecalculateGroups(10, 16);
    EXPECT_EQ(tool.GetDepartureNumberOfGroups(), 1);
    EXPECT_EQ(tool.GetDepartureGroupSize(), 10);
    EXPECT_EQ(tool.GetArrivalNumberOfGroups(), 1);
    EXPECT_EQ(tool.GetArrivalGroupSize(), 10);
    // The marker is reset by the call, so a later recalculation does not treat the selection as
    // changed again.
    EXPECT_EQ(tool.GetLastChangedId(), ToolCascade::kRecalculated);

    tool.SetArrivalEnabled(true);
    tool.SetDepartureOrder(ToolCascade::kDepartSelection);
    tool.SetArrivalOrder(ToolCascade::kArriveReverse);
    tool.SetFirstGroupLeavesOnCount(1);
    tool.SetCountsBetweenStepoffs(2);
    tool.SetDepartureNumberOfGroups(3);
    tool.SetFirstGroupArrivesOnCount(2);
    tool.RecalculateGroups(10, 16);
    // The third group leaves on count 1 + 2 * 2 = 5, so an arrival on count 2 would come before
    // the last step-off. It has to be raised to at least 7.
    EXPECT_GE(tool.GetFirstGroupArrivesOnCount(), 7);

    // A last step-off far past the move's end: E stops at counts + 1 and H stays at least 1.
    tool.SetFirstGroupLeavesOnCount(16);
    tool.SetCountsBetweenStepoffs(50);
    // The last step-off would now be on count 16 + 2 * 50 = 116, far beyond the 16 counts.
    tool.SetDepartureNumberOfGroups(3);
    tool.SetFirstGroupArrivesOnCount(2);
    tool.SetLastChangedId(ToolCascade::kRecalculated);
    tool.RecalculateGroups(10, 16);
    EXPECT_EQ(tool.GetFirstGroupArrivesOnCount(), 17);
    EXPECT_GE(tool.GetArrivalNumberOfGroups(), 1);
}

TEST_F(Cascade, EachCommandIsOneUndoStepAndAPerformerWithoutTheSetIsLeftOut)
{
    Build(4);
    // The commands take no arguments: they work on the selected performers at the current set, so
    // both have to be set in the singletons first.
    GetPLS()->AddGroupToSelection(selection.get(), true);
    GetDLS()->SetCurrentSetAndCount(1, 0);
    tool.SetDepartureOrder(ToolCascade::kDepartSelection);
    tool.SetDepartureNumberOfGroups(1);
    // Leaving on count 3 gives a hold of 2, and on count 5 a hold of 4. The second command
    // replaces the first hold and does not add to it.
    for (const int first : {3, 5})
    {
        tool.SetFirstGroupLeavesOnCount(first);
        Orders();
        tool.CreateCascadeCommand();
    }
    EXPECT_EQ(StartHolds(), (std::vector<int>{4, 4, 4, 4}));
    History().Undo();
    EXPECT_EQ(StartHolds(), (std::vector<int>{2, 2, 2, 2}));
    History().Undo();
    // Undoing the first command takes the subhold away altogether, as there was none before it.
    EXPECT_FALSE(performers[0]->SubsetHasSubhold(1, 0));

    History().Redo();
    tool.ClearCascadeCommand();
    EXPECT_FALSE(performers[0]->SubsetHasSubhold(1, 0));
    // The redone command and the clearing make two steps. The second cascade, which was still
    // waiting to be redone, is no longer counted.
    EXPECT_EQ(History().GetUndoCount(), 2);
    History().Undo();
    EXPECT_EQ(StartHolds(), (std::vector<int>{2, 2, 2, 2}));

    // A performer with no sets at all can still be in a selection. The orders have to skip it, as
    // there is no move to measure or hold.
    auto withoutSets = std::make_shared<Performer>();
    selection->AddMember(withoutSets);
    Orders();
    EXPECT_EQ(tool.GetDeparturePerformers().size(), 4u);
    // Nothing is compared afterwards: the call only has to get through with that performer in the
    // selection.
    tool.ApplyCascade(1, 0, 16);
}
} // namespace pathtools_test
