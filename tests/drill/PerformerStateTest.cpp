/*
 * Checks what a performer answers for a place in the drill: its position, blend ratio, next
 * subset, event states and label. Performers get one dot per set, and a position between counts
 * lies on the straight line to the next set's dot. Some answers also depend on the current set of
 * the shared set list, so tests move that list and the performer separately. Much of the checking
 * is about places the performer does not have, where each method has its own fallback.
 */
#include "drill/PerformerTestSupport.h"

#include <gtest/gtest.h>

#include "drill/DrillLocation.h"
#include "ensemble/CEAngleUpperBody.h"
#include "support/TestSupport.h"

namespace performer_state_test
{
using zeq::test::SamePoint;

class PerformerStateTest : public ::testing::Test
{
protected:
    // Three sets of 8 counts, rebuilt for each test because the set list is a singleton and would
    // carry splits and the current set over.
    void SetUp() override { setList = zeq::test::ResetSetList({8, 8, 8}); }
    DrillSetListSingleton* setList = nullptr;
};

TEST_F(PerformerStateTest, PositionsAtCountsAndSubsets)
{
    auto performer = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(4, 0, 0), VECTOR3(4, 4, 0)});
    // Asking for the full 8 counts answers with the set's own dot, as -1 does, and not with the
    // dot of the next set.
    EXPECT_TRUE(SamePoint(performer->GetPositionAtCount(1, 8), VECTOR3(0, 0, 0)));
    EXPECT_TRUE(SamePoint(performer->GetPositionAtCount(2, 8), VECTOR3(4, 0, 0)));
    EXPECT_TRUE(SamePoint(performer->GetPositionAtCount(2, -1), VECTOR3(4, 0, 0)));
    EXPECT_TRUE(SamePoint(performer->GetPositionAtCount(1, 0), VECTOR3(0, 0, 0)));
    // Count 4 of 8 is halfway from (0, 0) to (4, 0). Below, count 2 of 8 is a quarter of the way
    // from (4, 0) to (4, 4).
    EXPECT_TRUE(SamePoint(performer->GetPositionAtCount(1, 4), VECTOR3(2, 0, 0)));
    EXPECT_TRUE(SamePoint(performer->GetPositionAtCount(2, 2), VECTOR3(4, 1, 0)));

    // A set the performer lacks answers with its dot of the current set.
    setList->SetCurrentSetAndCount(2, 0);
    EXPECT_TRUE(SamePoint(performer->GetPositionAtCount(7, 3), VECTOR3(4, 0, 0)));

    // Splits set 2 at count 4, halfway to (4, 4), so the new subset stands at (4, 2). Its start is
    // still the dot of set 2.
    performer->InsertSubset(2, 1, 4);
    EXPECT_TRUE(SamePoint(performer->GetPositionAtSubset(2, 1), VECTOR3(4, 2, 0)));
    EXPECT_TRUE(SamePoint(performer->GetPositionAtSubsetStart(2, 1), VECTOR3(4, 0, 0)));
    EXPECT_TRUE(SamePoint(performer->GetPositionAtNextSubset(2, 0), VECTOR3(4, 2, 0)));

    performer->MoveToPercent(1, 0.25);
    EXPECT_TRUE(SamePoint(performer->GetPosition(), VECTOR3(1, 0, 0)));
    // A share above 1 does not run past the next dot; it puts the performer back on the set's own
    // dot.
    performer->MoveToPercent(1, 2.0);
    EXPECT_TRUE(SamePoint(performer->GetPosition(), VECTOR3(0, 0, 0)));
    performer->MoveToCount(2, 6);
    EXPECT_TRUE(SamePoint(performer->GetPosition(), VECTOR3(4, 3, 0)));
}

TEST_F(PerformerStateTest, BlendRatioFollowsTheStepSize)
{
    struct Case
    {
        float length; // over the set's 8 counts
        int code;
        float ratio;
    };
    // The ratios fit three bands of length, 0 to 0.375, 0.375 to 2 and 2 to 3, each rising from 0
    // to 1. So 0.78125 gives (0.78125 - 0.375) / 1.625 = 0.25, and 2.5 gives 0.5. A length of
    // exactly 2 belongs to the lower band with ratio 1, and 10 is held at 1.
    for (const Case& c : {Case {2.0f, 1611, 1.0f}, Case {2.5f, 1612, 0.5f}, Case {0.0f, 1610, 0.0f},
                          Case {0.1875f, 1610, 0.5f}, Case {0.78125f, 1611, 0.25f}, Case {10.0f, 1612, 1.0f}})
    {
        SCOPED_TRACE(c.length);
        auto performer = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(c.length, 0, 0)});
        int code = 0;
        EXPECT_NEAR(performer->GetBlendRatio(&code), c.ratio, 1e-4);
        EXPECT_EQ(code, c.code);
    }
    zeq::test::LogCapture log;
    // Set 3 is current but the performer only has set 1. The code must still be written, which is
    // why it starts at 0.
    setList->SetCurrentSetAndCount(3, 0);
    auto short1 = zeq::test::MakePerformer({VECTOR3(0, 0, 0)});
    int code = 0;
    EXPECT_EQ(short1->GetBlendRatio(&code), 0.0f);
    EXPECT_EQ(code, 1610);
    EXPECT_TRUE(log.Contains("Performer::GetBlendRatio PerformerSetData does not exist for set 3"));
}

TEST_F(PerformerStateTest, NextSubsetAndCountingSubsetsEndAtTheLastSubset)
{
    // The set list and the performer keep their own subsets, so both are split at count 4.
    setList->SplitSubsetAt(1, 4);
    auto performer = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(4, 0, 0)}, "9");
    performer->InsertSubset(1, 1, 4);
    int set = 0;
    int subset = -1;
    EXPECT_TRUE(performer->GetNextSubset(1, 0, &set, &subset));
    EXPECT_EQ(std::make_pair(set, subset), std::make_pair(1, 1));
    EXPECT_TRUE(performer->GetNextSubset(1, 1, &set, &subset));
    EXPECT_EQ(std::make_pair(set, subset), std::make_pair(2, 0));
    // At the end the result is false and the outputs hold the last subset, so a caller must test
    // the result to stop.
    EXPECT_FALSE(performer->GetNextSubset(2, 0, &set, &subset));
    EXPECT_EQ(std::make_pair(set, subset), std::make_pair(2, 0));
    {
        zeq::test::LogCapture log;
        // An unknown subset warns and moves on to the next set instead of failing.
        EXPECT_TRUE(performer->GetNextSubset(1, 3, &set, &subset));
        EXPECT_EQ(std::make_pair(set, subset), std::make_pair(2, 0));
        EXPECT_EQ(log.Count(wxLOG_Warning), 2);
        EXPECT_TRUE(log.Contains("Performer::GetNextSubset performer 9 doesn't have subset! (1, 3)"));
    }

    // A target beyond the performer's last subset: counting ends there.
    EXPECT_EQ(performer->CountSubsetsBetween(DrillLocation(1, 0, 0), DrillLocation(3, 0, 0)), 3);
    // Both ends are counted: (1, 0) and (1, 1) make 2.
    EXPECT_EQ(performer->CountSubsetsBetween(DrillLocation(1, 0, 0), DrillLocation(1, 4, 1)), 2);
    EXPECT_EQ(performer->GetTotalSubsetCount(), 3);
    // Ordinals start at 1 and run across sets: (1, 0) is 1, (1, 1) is 2 and (2, 0) is 3.
    EXPECT_EQ(performer->GetSubsetOrdinal(2, 0), 3);
    EXPECT_TRUE(performer->GetSetAndSubsetOfOrdinal(2, &set, &subset));
    EXPECT_EQ(std::make_pair(set, subset), std::make_pair(1, 1));
}

TEST_F(PerformerStateTest, RevertOverARangeEndsAtTheFirstOrLastSubset)
{
    auto performer = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(4, 0, 0), VECTOR3(4, 4, 0)});
    // Forward to a set the performer does not have: every later subset stands at the start.
    performer->Revert(2, 0, 9, 0, true, true);
    EXPECT_TRUE(SamePoint(performer->GetPositionAtSubset(3, 0), VECTOR3(4, 0, 0)));
    // Sets 2 and 3 now share a dot, so the motion between them covers no distance.
    EXPECT_TRUE(SamePoint(performer->GetPositionAtCount(2, 4), VECTOR3(4, 0, 0)));
    // Backward to a subset the performer does not have: it stops at set 1.
    auto other = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(4, 0, 0), VECTOR3(4, 4, 0)});
    // Set 2 exists but its subset 5 does not, so the range runs on to the first subset and set 1
    // changes too.
    other->Revert(3, 0, 2, 5, true, false);
    EXPECT_TRUE(SamePoint(other->GetPositionAtSubset(1, 0), VECTOR3(4, 4, 0)));
    EXPECT_TRUE(SamePoint(other->GetPositionAtSubset(2, 0), VECTOR3(4, 4, 0)));
    // A plain revert copies one location onto another.
    auto single = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(4, 0, 0), VECTOR3(4, 4, 0)});
    single->Revert(1, 0, 3, 0, false, true);
    EXPECT_TRUE(SamePoint(single->GetPositionAtSubset(3, 0), VECTOR3(0, 0, 0)));
    // Set 2 lies between source and target and must stay where it was.
    EXPECT_TRUE(SamePoint(single->GetPositionAtSubset(2, 0), VECTOR3(4, 0, 0)));
}

TEST_F(PerformerStateTest, EventStatesFollowTheLocation)
{
    auto performer = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(4, 0, 0), VECTOR3(4, 4, 0)});
    performer->AddCountEvent(1, 3, new CEAngleUpperBody(90.0f, 0, 0.0f));
    performer->AddCountEvent(2, 0, new CEAngleUpperBody(180.0f, 0, 0.0f));

    // The next state is one count ahead. At count 7 the event of count 3 has passed, giving 90,
    // and the next count is count 0 of set 2, giving 180. At count 2 the states are 0 and 90.
    setList->SetCurrentSetAndCount(1, 7);
    performer->SetCurrentSetAndCount(1, 7, false);
    EXPECT_FLOAT_EQ(performer->GetCurrentState().GetAngleUpperBody()->GetAngle(), 90.0f);
    EXPECT_FLOAT_EQ(performer->GetNextState().GetAngleUpperBody()->GetAngle(), 180.0f);

    setList->SetCurrentSetAndCount(1, 2);
    performer->SetCurrentSetAndCount(1, 2, false);
    EXPECT_FLOAT_EQ(performer->GetCurrentState().GetAngleUpperBody()->GetAngle(), 0.0f);
    EXPECT_FLOAT_EQ(performer->GetNextState().GetAngleUpperBody()->GetAngle(), 90.0f);

    // Incremental at count 0 starts both states again from the set's starting state.
    performer->GetCurrentState().GetAngleUpperBody()->SetAngle(33.0f);
    // No event sets 33, so a state that was not restarted would show it.
    performer->GetNextState().GetAngleUpperBody()->SetAngle(33.0f);
    setList->SetCurrentSetAndCount(1, 0);
    performer->SetCurrentSetAndCount(1, 0, true);
    EXPECT_FLOAT_EQ(performer->GetCurrentState().GetAngleUpperBody()->GetAngle(), 0.0f);
    EXPECT_FLOAT_EQ(performer->GetNextState().GetAngleUpperBody()->GetAngle(), 0.0f);
    EXPECT_EQ(performer->GetCurrentSet(), 1);
}

TEST_F(PerformerStateTest, LabelsOfAMissingSetReadAsDefaults)
{
    auto performer = zeq::test::MakePerformer({VECTOR3(0, 0, 0)});
    EXPECT_EQ(performer->GetLabelDirection(2, 0), VECTOR2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(performer->GetLabelLength(2, 0), 40.0f);
    // The default offset is (0, 1), not the default direction times the default length of 40.
    EXPECT_EQ(performer->GetLabelOffset(2, 0), VECTOR2(0.0f, 1.0f));
    EXPECT_FALSE(performer->SetLabel(VECTOR2(1.0f, 0.0f), 10.0f, 2, 0));
    EXPECT_TRUE(performer->SetLabel(VECTOR2(1.0f, 0.0f), 10.0f, 1, 0));
    // The offset is direction times length, (1, 0) * 10. Subset 3 does not exist, so the label of
    // subset 0 answers.
    EXPECT_EQ(performer->GetLabelOffset(1, 3), VECTOR2(10.0f, 0.0f));
}
} // namespace performer_state_test
