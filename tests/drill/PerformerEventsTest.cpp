/*
 * Checks how count events determine the state in which each set of a performer starts. An event
 * added at one count is carried forward into the start states of later sets until another event of
 * its type takes over, and deleting, moving or rebuilding has to recompute that chain. The tests
 * add events through the performer and then compare the start angles of its sets as one list.
 * Defaults for a new performer and the tally of event types at one count are covered as well.
 */
#include "drill/PerformerTestSupport.h"

#include <gtest/gtest.h>

#include "drill/Group.h"
#include "drill/Groups.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "support/TestSupport.h"
#include "ensemble/PerformanceEventTally.h"

namespace performer_events_test
{
class PerformerEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list has six sets and the performer is given four; the rebuild test fills the other
        // two.
        zeq::test::ResetSetList({8, 8, 8, 8, 8, 8});
        performer = zeq::test::MakePerformer(
            {VECTOR3(0, 0, 0), VECTOR3(1, 0, 0), VECTOR3(2, 0, 0), VECTOR3(3, 0, 0)}, "5");
    }

    float StartAngle(int set) const
    {
        return performer->GetSetData(set)->GetStartState().GetAngleUpperBody()->GetAngle();
    }
    std::vector<float> StartAngles() const
    {
        // Index 0 belongs to set 1, so {0, 90, 90, 90} means that set 1 starts at 0 and sets 2 to
        // 4 at 90.
        std::vector<float> angles;
        for (int set = 1; set <= performer->GetNumberOfSets(); ++set)
            angles.push_back(StartAngle(set));
        return angles;
    }
    void AddUpper(int set, int count, float angle, float delay = 0.0f)
    {
        performer->AddCountEvent(set, count, new CEAngleUpperBody(angle, 0, delay));
    }
    bool HasUpper(int set, int count) const
    {
        // Asks whether the event is stored at that count, which is separate from its effect: a
        // delayed event can be stored at count 0 without changing the start of its set.
        return performer->GetSetData(set)->GetMotionControl()->GetCountControl().HasEvent(1700, count);
    }

    std::shared_ptr<Performer> performer;
};

TEST_F(PerformerEventsTest, PropagationStopsWhereALaterEventOfTheTypeTakesOver)
{
    // Count 5 lies after the start of set 1, so set 1 keeps 0 and the 90 shows from set 2 on.
    AddUpper(1, 5, 90.0f);
    EXPECT_EQ(StartAngles(), (std::vector<float> {0, 90, 90, 90}));

    // Called by hand to replace the performer, so that each case begins without events.
    SetUp();
    // The event at count 0 decides the start of its own set, so the 90 added afterwards reaches
    // set 2 and stops before set 3.
    AddUpper(3, 0, 30.0f);
    AddUpper(1, 5, 90.0f);
    EXPECT_EQ(StartAngles(), (std::vector<float> {0, 90, 30, 30}));

    SetUp();
    // At count 4 the 45 comes too late for the start of set 2, which therefore takes the 90; sets
    // 3 and 4 take the 45.
    AddUpper(2, 4, 45.0f);
    AddUpper(1, 5, 90.0f);
    EXPECT_EQ(StartAngles(), (std::vector<float> {0, 90, 45, 45}));

    SetUp();
    // Position in the drill decides, not the order of adding: count 6 follows count 5, so the
    // earlier-added 20 is what later sets start with.
    AddUpper(1, 6, 20.0f);
    AddUpper(1, 5, 90.0f);
    EXPECT_EQ(StartAngles(), (std::vector<float> {0, 20, 20, 20}));

    // A delayed event at count 0 is stored but does not start the set.
    SetUp();
    AddUpper(2, 0, 60.0f, 1.0f);
    EXPECT_TRUE(HasUpper(2, 0));
    EXPECT_EQ(StartAngles(), (std::vector<float> {0, 0, 60, 60}));

    // A set the performer lacks takes nothing.
    performer->AddCountEvent(9, 0, new CEAngleUpperBody(10.0f, 0, 0.0f));
    EXPECT_EQ(StartAngles(), (std::vector<float> {0, 0, 60, 60}));
}

TEST_F(PerformerEventsTest, DeletingAnEventRestoresTheEarlierOneOrTheDefault)
{
    AddUpper(2, 3, 90.0f);
    // A facing type planted in set 1, ahead of the event, shows how far the reset goes. As no
    // earlier event remains, the default is written back from set 1 on, and the 21 disappears.
    performer->GetSetData(1)->GetStartState().GetAngleUpperBody()->SetFacingType(21);
    performer->DeleteCountEvent(2, 3, 1700);
    EXPECT_FALSE(HasUpper(2, 3));
    EXPECT_EQ(StartAngles(), (std::vector<float> {0, 0, 0, 0}));
    for (int set = 1; set <= 4; ++set)
        EXPECT_EQ(performer->GetSetData(set)->GetStartState().GetAngleUpperBody()->GetFacingType(), 0);

    AddUpper(2, 6, 45.0f);
    AddUpper(3, 4, 90.0f);
    EXPECT_EQ(StartAngles(), (std::vector<float> {0, 0, 45, 90}));
    // Here an earlier event does remain, the 45 at set 2 count 6, so set 4 falls back to 45 and
    // not to the default.
    performer->DeleteCountEvent(3, 4, 1700);
    EXPECT_EQ(StartAngles(), (std::vector<float> {0, 0, 45, 45}));

    // Moving keeps one event, at its new place.
    performer->MoveCountEvent(1700, 1, 2, 2, 6);
    EXPECT_TRUE(HasUpper(1, 2));
    EXPECT_FALSE(HasUpper(2, 6));
    EXPECT_EQ(StartAngles(), (std::vector<float> {0, 45, 45, 45}));
}

TEST_F(PerformerEventsTest, DefaultsOfANewPerformer)
{
    performer->SetInstrument(wxS(""));
    // One call for 1706 is followed by checks on two parts of the start state, the equipment and
    // the marching style.
    performer->SetDefaultEventValue(1706);
    const EventState& start = performer->GetSetData(1)->GetStartState();
    EXPECT_EQ(start.GetEquipmentChange()->GetEquipment(), 0);
    EXPECT_EQ(start.GetMarchingTechnique()->GetStyle(), 1720);

    CountControl& first = performer->GetSetData(1)->GetMotionControl()->GetCountControl();
    // The default for 1701 is stored as an event at count 0, while the one for 1700 leaves no
    // event behind.
    performer->SetDefaultEventValue(1701);
    EXPECT_TRUE(first.HasEvent(1701, 0));
    performer->SetDefaultEventValue(1700);
    EXPECT_FALSE(first.HasEvent(1700, 0));

    zeq::test::LogCapture log;
    // 1703 has no case of its own and ends in the logged fallback. 1708 is handled, but needs a
    // drum-set profile that this fixture does not provide.
    performer->SetDefaultEventValue(1703);
    EXPECT_TRUE(log.Contains("Performer::SetDefaultEventValue: Switch Defaulted"));
    performer->SetDefaultEventValue(1708);
    EXPECT_TRUE(log.Contains("Performer::SetDefaultEventValue: DefaultDrumSetProfile doesn't exist"));
}

TEST_F(PerformerEventsTest, TallyNamesTheEventTypesOfOneCount)
{
    // A group name set beforehand shows that tallying, which works with groups of its own, leaves
    // the performer's names as they were.
    performer->AddGroupName("Brass");
    AddUpper(2, 3, 90.0f);
    performer->AddCountEvent(2, 3, new CEAngleLowerBody(10.0f, 0.0f));
    {
        // The tally ends with this block, so the check of the group names below sees the performer
        // after the tally's groups are gone.
        PerformanceEventTally tally;
        EXPECT_TRUE(performer->GetPerformanceEventTally(2, 3, tally));
        Groups& groups = tally.GetGroups();
        ASSERT_EQ(groups.GetNumberOfGroups(), 2);
        EXPECT_EQ(groups.GetGroupAt(0)->GetName(), "angleUpperBody");
        EXPECT_EQ(groups.GetGroupAt(1)->GetName(), "angleLowerBody");
        EXPECT_EQ(groups.GetGroupAt(0)->GetSize(), 1);
    }
    EXPECT_EQ(performer->GetGroupNames(), (std::vector<std::string> {"Brass"}));
    PerformanceEventTally empty;
    // A count without events gives false; a set the performer lacks gives false as well and is
    // also logged.
    EXPECT_FALSE(performer->GetPerformanceEventTally(2, 4, empty));
    zeq::test::LogCapture log;
    EXPECT_FALSE(performer->GetPerformanceEventTally(7, 0, empty));
    EXPECT_TRUE(log.Contains("Performer::GetPerformanceEventTally: Invalid set=7"));
    // Without a current performer in the tally the count's events tally nothing.
    PerformanceEventTally noPerformer;
    EXPECT_FALSE(performer->GetSetData(2)->GetMotionControl()->GetCountControl().GetPerformanceEventTally(3, noPerformer));
    EXPECT_EQ(noPerformer.GetGroups().GetNumberOfGroups(), 0);
}

TEST_F(PerformerEventsTest, RebuildingStartStatesReplaysTheEventsOfTheRange)
{
    for (int set = 5; set <= 6; ++set)
        performer->InsertSet(set);
    ASSERT_EQ(performer->GetNumberOfSets(), 6);
    AddUpper(1, 4, 20.0f);
    AddUpper(3, 2, 50.0f);
    // Wrong values are planted on both sides of the range: set 2 lies outside 4 to 6 and keeps its
    // 7, while set 5 lies inside and is restored to 50, the value left by the event in set 3.
    performer->GetSetData(2)->GetStartState().GetAngleUpperBody()->SetAngle(7.0f);
    performer->GetSetData(5)->GetStartState().GetAngleUpperBody()->SetAngle(7.0f);
    performer->RebuildStartStates(4, 6);
    EXPECT_EQ(StartAngles(), (std::vector<float> {0, 7, 20, 50, 50, 50}));
}
} // namespace performer_events_test
