/*
 * Drives the editing operations of a performer, from inserting, deleting and moving sets to
 * subholds and form names, and reads the result back from its set data. Dots are read in two ways,
 * as the stored position of a set and as the ends of its motion path, because an edit has to keep
 * the two in step: the path of one set ends on the dot of the next, and the last set is a hold on
 * its own dot. The shared set list is reset before a performer is built, so splits made in one
 * test do not reach another.
 */
#include "drill/PerformerTestSupport.h"

#include <gtest/gtest.h>

#include "ensemble/CEAngleUpperBody.h"
#include "support/TestSupport.h"

namespace performer_edit_test
{
using zeq::test::SamePoint;

// The result of GetSetData is dereferenced unchecked, so the set has to exist; tests that change
// the number of sets assert that number first.
VECTOR3 MotionStart(Performer& performer, int set)
{
    VECTOR3 point;
    performer.GetSetData(set)->GetMotionControl()->GetPointAtPercent(point, 0.0f);
    return point;
}

// Percent runs from 0 to 1, so 1.0 is the arrival point: for set 1 of ThreeSets it gives (4, 0,
// 0), the dot of set 2.
VECTOR3 MotionEnd(Performer& performer, int set)
{
    VECTOR3 point;
    performer.GetSetData(set)->GetMotionControl()->GetPointAtPercent(point, 1.0f);
    return point;
}

class PerformerEditTest : public ::testing::Test
{
protected:
    // The pointer is kept because two tests go on to split a set of the list at a count.
    void SetUp() override { setList = zeq::test::ResetSetList({8, 8, 8, 8}); }

    std::shared_ptr<Performer> ThreeSets()
    {
        // Three dots against four sets in the list: set 1 travels 4 along x, set 2 travels 4 along
        // y, and set 3 holds at (4, 4, 0).
        return zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(4, 0, 0), VECTOR3(4, 4, 0)}, "3");
    }
    DrillSetListSingleton* setList = nullptr;
};

TEST_F(PerformerEditTest, InsertingSetOneGivesAHoldCarryingTheCountZeroEvents)
{
    auto performer = ThreeSets();
    performer->AddCountEvent(1, 0, new CEAngleUpperBody(30.0f, 0, 0.0f));
    // The old set 1 becomes set 2 with its path to (4, 0, 0) intact. The new set 1 stands still on
    // the old starting dot, hence the path length of 0.
    performer->InsertSet(1);
    ASSERT_EQ(performer->GetNumberOfSets(), 4);
    EXPECT_TRUE(SamePoint(performer->GetPositionAtSubset(1, 0), VECTOR3(0, 0, 0)));
    EXPECT_TRUE(SamePoint(MotionEnd(*performer, 1), VECTOR3(0, 0, 0)));
    EXPECT_FLOAT_EQ(performer->GetLengthOfPathForSet(1, 0), 0.0f);
    EXPECT_TRUE(SamePoint(MotionEnd(*performer, 2), VECTOR3(4, 0, 0)));
    CountControl& first = performer->GetSetData(1)->GetMotionControl()->GetCountControl();
    CountControl& second = performer->GetSetData(2)->GetMotionControl()->GetCountControl();
    // 1700 is the type number under which the upper-body angle event is found. The event goes to
    // the new first set; the second needs no copy, because its start state takes over the 30 from
    // the set before.
    EXPECT_TRUE(first.HasEvent(1700, 0));
    EXPECT_FALSE(second.HasEvent(1700, 0));
    EXPECT_FLOAT_EQ(performer->GetSetData(1)->GetStartState().GetAngleUpperBody()->GetAngle(), 30.0f);
    EXPECT_FLOAT_EQ(performer->GetSetData(2)->GetStartState().GetAngleUpperBody()->GetAngle(), 30.0f);

    // A set inserted at the place of the last set goes before it (as at any other set), standing
    // at its dot; the last set moves on to number 4 and the path of set 2 still ends there.
    auto other = ThreeSets();
    other->InsertSet(3);
    ASSERT_EQ(other->GetNumberOfSets(), 4);
    EXPECT_TRUE(SamePoint(other->GetPositionAtSubset(4, 0), VECTOR3(4, 4, 0)));
    EXPECT_TRUE(SamePoint(other->GetPositionAtSubset(3, 0), VECTOR3(4, 4, 0)));
    EXPECT_TRUE(SamePoint(MotionEnd(*other, 2), VECTOR3(4, 4, 0)));

    // Nothing has been placed yet, so there is no neighbouring dot to hold at and the first set
    // lands on the origin.
    auto fresh = std::make_shared<Performer>();
    fresh->InsertSet(1);
    ASSERT_EQ(fresh->GetNumberOfSets(), 1);
    EXPECT_TRUE(SamePoint(fresh->GetPositionAtSubset(1, 0), VECTOR3(0, 0, 0)));
}

TEST_F(PerformerEditTest, DeletingPositions)
{
    zeq::test::LogCapture log;
    auto single = zeq::test::MakePerformer({VECTOR3(1, 1, 0)});
    // A performer keeps its last remaining set: the call logs and the count stays 1.
    single->DeletePosition(1);
    EXPECT_TRUE(log.Contains("Performer::DeletePosition set 1 is out of bounds"));
    EXPECT_EQ(single->GetNumberOfSets(), 1);

    auto two = zeq::test::MakePerformer({VECTOR3(1, 1, 0), VECTOR3(5, 1, 0)});
    // The survivor is renumbered from 2 to 1 and is now also the last set, so its path has to
    // start and end on its own dot.
    two->DeletePosition(1);
    ASSERT_EQ(two->GetNumberOfSets(), 1);
    EXPECT_TRUE(SamePoint(two->GetPositionAtSubset(1, 0), VECTOR3(5, 1, 0)));
    EXPECT_TRUE(SamePoint(MotionEnd(*two, 1), VECTOR3(5, 1, 0)));

    // Deleting the last set leaves the new last set its first subset entry only.
    auto three = ThreeSets();
    // The arguments are set, subset and count. Asserting {0, 1} before the deletion shows that the
    // {0} found afterwards is the deletion's doing.
    three->InsertSubset(2, 1, 4);
    ASSERT_EQ(zeq::test::EntrySubsets(*three->GetSetData(2)), (std::vector<int> {0, 1}));
    three->DeletePosition(3);
    ASSERT_EQ(three->GetNumberOfSets(), 2);
    EXPECT_EQ(zeq::test::EntrySubsets(*three->GetSetData(2)), (std::vector<int> {0}));
    // The path led to (4, 4, 0) while set 3 existed; as the new last set it has become a hold.
    EXPECT_TRUE(SamePoint(MotionEnd(*three, 2), VECTOR3(4, 0, 0)));

    // A middle set: its neighbours are joined.
    auto middle = ThreeSets();
    middle->DeletePosition(2);
    ASSERT_EQ(middle->GetNumberOfSets(), 2);
    EXPECT_TRUE(SamePoint(MotionEnd(*middle, 1), VECTOR3(4, 4, 0)));

    // Deleting a set gives the following sets back the values in force before its events.
    auto events = ThreeSets();
    // The 80 comes at count 2, after set 2 has started, so it first shows in the start state of
    // set 3. That set becomes number 2 below and falls back to 0.
    events->AddCountEvent(2, 2, new CEAngleUpperBody(80.0f, 0, 0.0f));
    events->DeletePosition(2);
    EXPECT_FLOAT_EQ(events->GetSetData(2)->GetStartState().GetAngleUpperBody()->GetAngle(), 0.0f);

    // A number beyond the existing sets is refused with a different message from the one for a
    // sole set.
    single->DeletePosition(5);
    EXPECT_TRUE(log.Contains("Performer::DeletePosition set 5 is not valid."));
}

TEST_F(PerformerEditTest, PlacingTheLastSetMovesBothEndsOfItsHold)
{
    auto performer = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(4, 0, 0)});
    // One placement changes three path ends: the start and end of the hold in set 2, and the end
    // of the path that leads there from set 1.
    performer->SetPositionFromVector(VECTOR3(5, 5, 0), 2, 0);
    EXPECT_TRUE(SamePoint(MotionStart(*performer, 2), VECTOR3(5, 5, 0)));
    EXPECT_TRUE(SamePoint(MotionEnd(*performer, 2), VECTOR3(5, 5, 0)));
    EXPECT_TRUE(SamePoint(MotionEnd(*performer, 1), VECTOR3(5, 5, 0)));
    EXPECT_TRUE(SamePoint(performer->GetPositionAtSubset(2, 0), VECTOR3(5, 5, 0)));

    // With 0 as the first argument and the origin as reference, x changes sign and y stays: (5, 5)
    // becomes (-5, 5). The performer's current position follows as well.
    performer->MirrorPosition(0, VECTOR3(0, 0, 0), 2, 0);
    EXPECT_TRUE(SamePoint(performer->GetPositionAtSubset(2, 0), VECTOR3(-5, 5, 0)));
    EXPECT_TRUE(SamePoint(performer->GetPosition(), VECTOR3(-5, 5, 0)));
    performer->MoveBy(VECTOR3(1, 0, 0), 1, 0);
    EXPECT_TRUE(SamePoint(performer->GetPositionAtSubset(1, 0), VECTOR3(1, 0, 0)));
}

TEST_F(PerformerEditTest, SubholdsAreSetAndRemoved)
{
    setList->SplitSubsetAt(1, 4);
    auto performer = ThreeSets();
    // The arguments are set, subset and counts. InsertSubset is not called in this test, yet the
    // performer has subset (1, 1) once the subhold is set.
    performer->SetStartSubholdCounts(1, 1, 2);
    EXPECT_TRUE(performer->HasSubset(1, 1));
    EXPECT_EQ(performer->GetStartSubholdCounts(1, 1), 2);
    EXPECT_TRUE(performer->SubsetHasSubhold(1, 1));
    // A count of 0 is how a single subhold is cleared; RemoveSubholdsOfSubset below does it
    // without naming the start or the end.
    performer->SetStartSubholdCounts(1, 1, 0);
    EXPECT_EQ(performer->GetStartSubholdCounts(1, 1), 0);
    performer->SetEndSubholdCounts(1, 0, 1);
    EXPECT_EQ(performer->GetEndSubholdCounts(1, 0), 1);
    performer->RemoveSubholdsOfSubset(1, 0);
    EXPECT_FALSE(performer->SubsetHasSubhold(1, 0));
    // The last set answers -1 where a subset without a start subhold answers 0, so callers must
    // not treat the result as a plain count.
    EXPECT_EQ(performer->GetStartSubholdCounts(3, 0), -1);
    EXPECT_FALSE(performer->SubsetHasSubhold(3, 0));
}

TEST_F(PerformerEditTest, SplittingAndJoiningSets)
{
    setList->SplitSubsetAt(1, 4);
    auto performer = ThreeSets();
    // Count 4 of 8 is halfway along the path from (0, 0, 0) to (4, 0, 0), which is why the set
    // made from this subset stands at (2, 0, 0).
    performer->InsertSubset(1, 1, 4);
    performer->AddCountEvent(1, 6, new CEAngleUpperBody(70.0f, 0, 0.0f));
    // Events from the split count onwards move to the new set and are counted from its start: 6 -
    // 4 = 2. The old set 2 becomes set 3.
    performer->ConvertSubsetToSet(1, 1, 4);
    ASSERT_EQ(performer->GetNumberOfSets(), 4);
    EXPECT_TRUE(SamePoint(performer->GetPositionAtSubset(2, 0), VECTOR3(2, 0, 0)));
    EXPECT_TRUE(SamePoint(performer->GetPositionAtSubset(3, 0), VECTOR3(4, 0, 0)));
    EXPECT_TRUE(performer->GetSetData(2)->GetMotionControl()->GetCountControl().HasEvent(1700, 2));
    EXPECT_FALSE(performer->GetSetData(1)->GetMotionControl()->GetCountControl().HasEvent(1700, 6));

    // The reverse step: the event returns to 4 + 2 = 6, and the joined set keeps the split as
    // subset 1 while its path ends at (4, 0, 0) again.
    performer->ConvertSetToSubset(2, 0);
    ASSERT_EQ(performer->GetNumberOfSets(), 3);
    EXPECT_EQ(zeq::test::MotionSubsets(*performer->GetSetData(1)), (std::vector<int> {0, 1}));
    EXPECT_TRUE(SamePoint(MotionEnd(*performer, 1), VECTOR3(4, 0, 0)));
    EXPECT_TRUE(performer->GetSetData(1)->GetMotionControl()->GetCountControl().HasEvent(1700, 6));
}

TEST_F(PerformerEditTest, FormNameRules)
{
    auto performer = ThreeSets();
    // The set and subset are read out of the name itself, so this one is stored at (2, 0).
    EXPECT_TRUE(performer->SetForm("Form 3 Set 2 Subset 0"));
    EXPECT_EQ(performer->GetFormName(2, 0), "Form 3 Set 2 Subset 0");
    EXPECT_TRUE(performer->IsOnForm("Form 3 Set 2 Subset 0"));
    EXPECT_FALSE(performer->IsOnForm("Form 4 Set 2 Subset 0"));
    {
        zeq::test::LogCapture log;
        EXPECT_FALSE(performer->SetForm("Formation 1 Set 2 Subset 0"));
        EXPECT_TRUE(log.Contains("Performer::SetForm - Form name is not of proper format: 'Formation 1 Set 2 Subset 0'"));
        // The format is right here, but the performer has no subset 5 in set 2; a name is accepted
        // just for a place that exists.
        EXPECT_FALSE(performer->SetForm("Form 0 Set 2 Subset 5"));
        EXPECT_TRUE(log.Contains("Performer::SetForm subset (2, 5) doesn't exist for performer '3'"));
        performer->RemoveFormWithName("Form 0 Set 9 Subset 0");
        EXPECT_TRUE(log.Contains("Performer::RemoveFormWithName: PSD doesn't exist. Form name=Form 0 Set 9 Subset 0"));
    }
    // Removal compares the whole name: Form 1 at the same place leaves Form 3 where it is.
    performer->RemoveFormWithName("Form 1 Set 2 Subset 0");
    EXPECT_EQ(performer->GetFormName(2, 0), "Form 3 Set 2 Subset 0");
    performer->RemoveFormWithName("Form 3 Set 2 Subset 0");
    EXPECT_EQ(performer->GetFormName(2, 0), "");

    // A bull-pen row name (with the blank after the word) answers for every set.
    EXPECT_TRUE(performer->SetForm("Form 1 Set 3 Subset 0"));
    EXPECT_TRUE(performer->SetForm("BullPen 2 Set 1 Subset 0"));
    std::string row;
    EXPECT_TRUE(performer->IsInBullPen(row));
    EXPECT_EQ(row, "BullPen 2 Set 1 Subset 0");
    EXPECT_EQ(performer->GetFormName(3, 0), "BullPen 2 Set 1 Subset 0");
    // Without the blank after the word the name is still accepted, but it ends the bull-pen state.
    // Set 3 then shows its own form again, so the row name had covered it and not replaced it.
    EXPECT_TRUE(performer->SetForm("BullPenRow 2 Set 1 Subset 0"));
    EXPECT_FALSE(performer->IsInBullPen(row));
    EXPECT_EQ(performer->GetFormName(3, 0), "Form 1 Set 3 Subset 0");
    performer->RemoveForm(1, 0);
    EXPECT_EQ(performer->GetFormName(1, 0), "");
}
} // namespace performer_edit_test
