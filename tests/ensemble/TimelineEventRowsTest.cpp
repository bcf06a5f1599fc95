// The timeline's performance-event rows: tallies built from the performers' events, marks placed in
// their columns and rows, selection counted on the performers, the marks' fill, and moving events by
// dragging their marks, undone as one step.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drill/DrillSet.h"
#include "drill/Groups.h"
#include "drill/SetCommands.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEMarchingTechnique.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountObject.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformanceEventRect.h"
#include "ensemble/PerformanceEventTally.h"
#include "ensemble/PerformanceEventWriter.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"
#include "undo/UASubsetChange.h"
#include "ensemble/TimelineTestSupport.h"

namespace timeline_event_rows_test
{
// A drill of three sets with three performers, without events at first. Set 1 covers count indexes
// 0 to 7 and set 2 covers 8 to 15, so set 2's count 4 is found at positions[12]. The tests write
// events to the performers, call Rebuild to turn them into tallies and marks, and then select or
// drag the marks through the model.
class EventRows : public timeline_test::TimelineDrill
{
protected:
    PerformerListSingleton* pls = nullptr;
    std::vector<std::shared_ptr<Performer>> performers;

    void SetUp() override
    {
        // The base fixture comes first, since Build and the roster need what it prepares.
        TimelineDrill::SetUp();
        Build({8, 8, 8});
        pls = GetPLS();
        for (int i = 0; i < 3; ++i)
            performers.push_back(pls->CreatePerformer(static_cast<float>(i), 0.0f, wxS("James")));
    }

    void TearDown() override
    {
        // The shared pointers are released before the base fixture takes the drill down, so the
        // test does not keep performers alive beyond it.
        performers.clear();
        TimelineDrill::TearDown();
    }

    static void AddFacing(Performer& performer, int set, int count, float angle)
    {
        performer.AddCountEvent(set, count, new CEAngleUpperBody(angle));
    }

    // Null means either that the count holds no events or that it holds none of this type; the
    // tests use it to show that an event has left. Look the event up again after a drop, an undo
    // or a redo instead of keeping the pointer, as those steps move and replace events.
    static const CEAngleUpperBody* FacingAt(const Performer& performer, int set, int count)
    {
        const CountControl& control = performer.GetSetData(set)->GetMotionControl()->GetCountControl();
        const CountObject* object = control.GetCountObject(count);
        return object ? dynamic_cast<const CEAngleUpperBody*>(object->GetEvent(CountEvent::kAngleUpperBody)) : nullptr;
    }

    // Brings tallies and marks in line with the performers' events. The flag is set by hand
    // because UpdateStaleEventRows does nothing while the rows are not stale. Positions come last:
    // they are worked out for the marks of the tallies just built.
    void Rebuild()
    {
        model.GetEventRows().SetStale(true);
        model.UpdateStaleEventRows();
        model.CalculatePerformanceEventPositions();
    }

    // Null when no counted performer has an event at exactly this count. The rows own the tally
    // and a rebuild replaces it, so fetch it again after each rebuild.
    PerformanceEventTally* TallyAt(int set, int count)
    {
        for (const auto& tally : model.GetEventRows().GetTallies())
            if (tally->GetSet() == set && tally->GetCount() == count)
                return tally.get();
        return nullptr;
    }

    // The default type is the one AddFacing writes. The mark belongs to its tally and is as
    // short-lived.
    PerformanceEventRect* MarkAt(int set, int count, const std::string& type = "angleUpperBody")
    {
        PerformanceEventTally* tally = TallyAt(set, count);
        return tally ? tally->FindRect(type) : nullptr;
    }
};

TEST_F(EventRows, TalliesHoldOnePerCountAndCountTheSelection)
{
    AddFacing(*performers[0], 1, 2, 90.0f);
    AddFacing(*performers[1], 1, 2, 45.0f);
    AddFacing(*performers[1], 2, 3, 45.0f);
    model.CalculateEventTalliesForSet(1, false);
    const size_t ofSet1 = model.GetEventRows().GetTallies().size();
    // Repeating the call for the same set must replace its tallies, not add to them.
    model.CalculateEventTalliesForSet(1, false);
    EXPECT_EQ(model.GetEventRows().GetTallies().size(), ofSet1) << "no two tallies of one count";
    model.CalculateEventTalliesForSet(2, false);
    // The drill has no set 7; asking for it must neither fail nor disturb the tallies of the other
    // sets.
    model.CalculateEventTalliesForSet(7, false);
    std::set<int> indexes;
    // insert reports false for an index already present, so two tallies of one count would fail
    // here, also across sets.
    for (const auto& tally : model.GetEventRows().GetTallies())
        EXPECT_TRUE(indexes.insert(tally->GetCountIndex()).second) << tally->GetCountIndex();
    ASSERT_NE(TallyAt(1, 2), nullptr);
    EXPECT_EQ(TallyAt(1, 2)->GetCountIndex(), 2);
    // The index runs through the whole drill: the eight counts of set 1 come first, so set 2's
    // count 3 is 11.
    EXPECT_EQ(TallyAt(2, 3)->GetCountIndex(), 8 + 3);
    EXPECT_EQ(TallyAt(1, 2)->GetGroupSize("angleUpperBody"), 2);
    EXPECT_EQ(TallyAt(1, 3), nullptr) << "only events at exactly that count";

    // With a selection only the selected performers are counted.
    pls->AddToSelection(performers[0]->GetName(), true);
    Rebuild();
    // Performers 0 and 1 both have an event here, but the second is not selected, so the group
    // falls from 2 to 1. The event at set 2, count 3 is performer 1's alone, so its tally
    // disappears.
    EXPECT_EQ(TallyAt(1, 2)->GetGroupSize("angleUpperBody"), 1);
    EXPECT_EQ(TallyAt(2, 3), nullptr);
    pls->ClearSelection();
    EXPECT_EQ(model.UpdateStaleEventRows(), 3) << "the rows follow the selection";
    ASSERT_NE(TallyAt(2, 3), nullptr);
    EXPECT_EQ(TallyAt(2, 3)->GetGroupSize("angleUpperBody"), 1);

    // The update before has cleared the stale flag, so a second one rebuilds no set. Setting the
    // flag again brings back the 3, one for each set of the drill.
    EXPECT_EQ(model.UpdateStaleEventRows(), 0) << "nothing stale";
    model.GetEventRows().SetStale(true);
    EXPECT_EQ(model.UpdateStaleEventRows(), 3);
}

// The rows are rebuilt (marked stale, then rebuilt while idle) when what they tally changes: the
// events, the sets and their counts, the selection; a move of the location, playback among them,
// leaves them as they are, however large the drill.
TEST_F(EventRows, TheRowsGoStaleWhenWhatTheyTallyChangesNeverWhenOnlyTheLocationMoves)
{
    zeq::test::FakeWindowServices windows;
    AddFacing(*performers[0], 1, 2, 90.0f);
    // The cases run in this order on one drill and their edits add up: set 2 has six counts by the
    // time a set is added and set 2 is deleted. The reset of the model stands last because it
    // discards what the others work on.
    const struct
    {
        const char* name;
        std::function<void()> change;
        bool stale;
    } cases[] = {
        {"a move to another count", [&] { dls->SetCurrentSetAndCount(2, 3); }, false},
        {"the next and the previous count",
         [&]
         {
             // The two steps cancel out, so the case passes through another count and ends where
             // it began.
             dls->MoveToNextCount();
             dls->MoveToPreviousCount();
         },
         false},
        {"a move to another set's subset", [&] { dls->SetCurrentSetAndSubset(3, 0, 0); }, false},
        {"playback started and stopped",
         [&]
         {
             pls->StartPlayback();
             // Without this check the case would pass trivially if playback had not started at
             // all.
             ASSERT_TRUE(pls->IsPlaying());
             pls->StopPlayback();
         },
         false},
        {"the timeline locked and the ranges' counts updated",
         [&]
         {
             model.SetTimelineLock(true);
             model.UpdatePlaybackRangeCounts();
         },
         false},
        {"an event written to the selection",
         [&]
         {
             pls->AddToSelection(performers[1]->GetName(), true);
             // Selecting the performer makes the rows stale by itself. Updating them in between
             // leaves the write as the sole cause of the flag checked afterwards.
             model.UpdateStaleEventRows();
             ASSERT_TRUE(PerformanceEventWriter::WriteToSelection(CEMarchingTechnique(), PerformanceEventWriter::Reach::AllPerformers,
                                                                  PerformanceEventWriter::Delay::None));
         },
         true},
        {"the timeline refreshed after an edit", [&] { dls->RefreshTimeline(); }, true},
        {"a set's counts changed", [&] { dls->SetCountsForSet(2, 6); }, true},
        {"a set's counts given back by an undo",
         [&]
         {
             // The action is created before the edit so that it can give back the old counts: set
             // 1 goes from 8 to 12 and the undo returns it to 8. The update between the two clears
             // the flag which the edit itself raised.
             UASubsetChange action(dls->GetSubset(1, 0), 1, 0);
             dls->SetCountsForSet(1, 12);
             model.UpdateStaleEventRows();
             action.HandleUndo();
         },
         true},
        {"a set added", [&] { ASSERT_TRUE(SetCommands::AddSet()); }, true},
        {"a set deleted", [&] { dls->DeleteSet(2); }, true},
        {"the selection changed", [&] { pls->AddToSelection(performers[2]->GetName(), false); }, true},
        {"a new drill", [&] { model.Reset(); }, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts at the same location with fresh rows, so a stale flag found after the
        // change comes from that change.
        dls->SetCurrentSetAndCount(1, 0);
        model.UpdateStaleEventRows();
        ASSERT_FALSE(model.GetEventRows().IsStale());
        c.change();
        EXPECT_EQ(model.GetEventRows().IsStale(), c.stale);
        // Keeps one case's selection out of the next. This may make the rows stale again, which
        // the update at the top of the loop clears.
        pls->ClearSelection();
    }
}

TEST_F(EventRows, MarksStandInTheirCountsColumnAndTheirTypesRow)
{
    // The events are added in another order than their rows stand in: lower body, technique, then
    // upper body, while the rows run upper body, technique, lower body from the top.
    performers[0]->AddCountEvent(1, 2, new CEAngleLowerBody(10.0f));
    performers[0]->AddCountEvent(1, 2, new CEMarchingTechnique());
    AddFacing(*performers[1], 1, 2, 45.0f);
    AddFacing(*performers[1], 3, 0, 45.0f);
    Rebuild();
    const auto& positions = model.GetCountPositions();
    const wxRect column(positions[2], 0, positions[3] - positions[2], 10);
    // Rows by type, whatever the order the events were found in.
    EXPECT_EQ(MarkAt(1, 2, "angleUpperBody")->GetRect(), wxRect(column.x, 74, column.width, 10));
    EXPECT_EQ(MarkAt(1, 2, "marchingTechnique")->GetRect(), wxRect(column.x, 146, column.width, 10));
    EXPECT_EQ(MarkAt(1, 2, "angleLowerBody")->GetRect(), wxRect(column.x, 182, column.width, 10));
    EXPECT_EQ(MarkAt(1, 2, "angleLowerBody")->GetType(), CountEvent::kAngleLowerBody);
    // Count 0 of the last set: the last column, as wide as the one before it.
    const int last = positions.back();
    // The last column has no next position to measure its width against, so the distance from the
    // position before it is used.
    EXPECT_EQ(MarkAt(3, 0)->GetRect(), wxRect(last, 74, last - positions[positions.size() - 2], 10));

    // A group of no row is logged; the tally's other marks stay.
    TallyAt(1, 2)->GetGroups().AddPerformerToGroup(performers[2], "bogus");
    zeq::test::LogCapture log;
    model.CalculatePerformanceEventPositions();
    EXPECT_TRUE(log.Contains("PanelTimeline::CalculatePerformanceEventPositions() Uncaptured event type=bogus."));
    // The three known types keep their marks; the unknown group adds none and does not stop the
    // others from being placed.
    EXPECT_EQ(TallyAt(1, 2)->GetRects().size(), 3u);
}

TEST_F(EventRows, SelectingCountsEachMarkOnceOnItsPerformers)
{
    AddFacing(*performers[0], 1, 2, 90.0f);
    AddFacing(*performers[1], 1, 2, 45.0f);
    AddFacing(*performers[1], 2, 1, 45.0f);
    Rebuild();
    PerformanceEventRows& rows = model.GetEventRows();
    PerformanceEventRect* mark = MarkAt(1, 2);
    // Selecting the mark twice and setting its flag again must count once. A repeat that was
    // counted would leave a remainder on the performers when the selection is cleared.
    rows.SelectEvent(mark);
    rows.SelectEvent(mark);
    mark->SetSelected(true);
    EXPECT_EQ(performers[0]->GetCurrentEventCount(), 1);
    EXPECT_EQ(performers[1]->GetCurrentEventCount(), 1);
    EXPECT_EQ(performers[2]->GetCurrentEventCount(), 0);
    rows.SelectEvent(MarkAt(2, 1));
    // Performer 1 has an event under both selected marks, so its count is the number of its
    // selected marks and not a yes or no.
    EXPECT_EQ(performers[1]->GetCurrentEventCount(), 2);

    // Rebuilding set 1 unselects its marks only.
    model.CalculateEventTalliesForSet(1, true);
    // The mark of set 2 survives the rebuild. Performer 0 had an event in set 1 alone and drops
    // from 1 to 0; performer 1 drops from 2 to 1.
    EXPECT_EQ(rows.GetSelectedEvents().size(), 1u);
    EXPECT_EQ(performers[0]->GetCurrentEventCount(), 0);
    EXPECT_EQ(performers[1]->GetCurrentEventCount(), 1);
    rows.ClearSelectedEvents();
    EXPECT_EQ(performers[1]->GetCurrentEventCount(), 0);
}

TEST(PerformanceEventRows, FillFollowsTheShareOfTheSelection)
{
    // The partial and clamped fills agree with green and blue at 255 x (1 - share): one of two
    // gives 127, and three of two is held at a share of 1 and gives 0. A group exactly as large as
    // the selection has a colour of its own.
    const struct
    {
        int group;
        int selected;
        bool drawn;
        wxColour fill;
    } cases[] = {
        {2, 0, true, wxColour(255, 255, 255)}, // nothing selected: white
        {2, 2, true, wxColour(238, 67, 17)},   // all of the selection
        {1, 2, true, wxColour(255, 127, 127)}, // one of two
        {3, 2, true, wxColour(255, 0, 0)},     // the selection shrank since the tally: clamped
        {0, 2, false, wxColour()},             // an empty group is not drawn
    };
    for (const auto& c : cases)
    {
        wxColour fill;
        EXPECT_EQ(PerformanceEventRows::GetFillColour(c.group, c.selected, &fill), c.drawn);
        // The colour is compared for drawn groups alone; when the function returns false the fill
        // carries no result.
        if (c.drawn)
            EXPECT_EQ(fill, c.fill) << c.group << " of " << c.selected;
    }
}

TEST_F(EventRows, DroppingMovedEventsIsOneUndoStep)
{
    AddFacing(*performers[0], 1, 2, 90.0f);
    AddFacing(*performers[1], 1, 2, 45.0f);
    AddFacing(*performers[1], 1, 3, 30.0f);
    AddFacing(*performers[2], 1, 5, 10.0f);
    Rebuild();
    const auto& positions = model.GetCountPositions();
    UndoSingleton* history = UndoSingleton::Instance();

    // Dropped where they were: nothing recorded, the tallies rebuilt.
    model.GetEventRows().SelectEvent(MarkAt(1, 2));
    model.StartMovingEvents(positions[2]);
    EXPECT_EQ(model.GetDragMode(), TimelineModel::kDragMovingEvents);
    // One pixel further is still inside count 2's column, so the drop lands on the count where the
    // drag began.
    model.DragMovingEvents(positions[2] + 1);
    model.DropMovingEvents();
    EXPECT_EQ(history->GetUndoCount(), 0);
    EXPECT_TRUE(model.GetEventRows().GetMovingEvents().empty());
    ASSERT_NE(TallyAt(1, 2), nullptr);

    // Counts 2 and 3 dragged along by three counts: every performer of a mark moves its own event,
    // and an event moved onto a count another one leaves does not get lost.
    Rebuild();
    model.GetEventRows().SelectEvent(MarkAt(1, 2));
    model.GetEventRows().SelectEvent(MarkAt(1, 3));
    // The argument is where the drag is grabbed. The shift is counted from there, so going from
    // positions[2] to positions[5] means three counts for both marks.
    model.StartMovingEvents(positions[2]);
    model.DragMovingEvents(positions[5]);
    // The second moving copy is that of count 3, selected second, and 3 + 3 = 6.
    EXPECT_EQ(model.GetEventRows().GetMovingEvents()[1]->GetRect().x, positions[6]);
    model.DropMovingEvents();
    // Three events of two performers have moved, yet the history holds a single entry.
    EXPECT_EQ(history->GetUndoCount(), 1);
    EXPECT_EQ(FacingAt(*performers[0], 1, 2), nullptr);
    EXPECT_EQ(FacingAt(*performers[0], 1, 5)->GetAngle(), 90.0f);
    EXPECT_EQ(FacingAt(*performers[1], 1, 5)->GetAngle(), 45.0f);
    EXPECT_EQ(FacingAt(*performers[1], 1, 6)->GetAngle(), 30.0f);
    EXPECT_EQ(FacingAt(*performers[1], 1, 3), nullptr);
    ASSERT_NE(TallyAt(1, 5), nullptr) << "the tallies follow";
    EXPECT_EQ(TallyAt(1, 2), nullptr);

    history->Undo();
    EXPECT_EQ(FacingAt(*performers[0], 1, 2)->GetAngle(), 90.0f);
    EXPECT_EQ(FacingAt(*performers[1], 1, 2)->GetAngle(), 45.0f);
    EXPECT_EQ(FacingAt(*performers[1], 1, 3)->GetAngle(), 30.0f);
    // Performer 2 had its own event at count 5, where another performer's event landed. Events are
    // kept per performer, so neither the drop nor the undo and redo may touch it.
    EXPECT_EQ(FacingAt(*performers[2], 1, 5)->GetAngle(), 10.0f);
    EXPECT_EQ(FacingAt(*performers[0], 1, 5), nullptr);
    EXPECT_EQ(FacingAt(*performers[1], 1, 6), nullptr);
    history->Redo();
    EXPECT_EQ(FacingAt(*performers[0], 1, 5)->GetAngle(), 90.0f);
    EXPECT_EQ(FacingAt(*performers[1], 1, 6)->GetAngle(), 30.0f);
    EXPECT_EQ(FacingAt(*performers[2], 1, 5)->GetAngle(), 10.0f);
}

// The marks dragged stay selected where they are put down, also in a set whose rows the drop
// rebuilds, so that they can be dragged again (or deleted) at once.
TEST_F(EventRows, DraggedMarksStaySelectedWhereTheyArePutDown)
{
    AddFacing(*performers[0], 1, 2, 90.0f);
    AddFacing(*performers[1], 1, 3, 45.0f);
    Rebuild();
    const auto& positions = model.GetCountPositions();
    PerformanceEventRows& rows = model.GetEventRows();
    // Checks the selection from both sides: the list of selected marks must name these counts in
    // this order, and the marks found through the rebuilt tallies must be flagged as selected. A
    // failed ASSERT leaves the lambda, not the test.
    const auto expectSelectedAt = [&](int set, std::vector<int> counts)
    {
        std::vector<int> selected;
        for (const PerformanceEventRect* rect : rows.GetSelectedEvents())
        {
            EXPECT_TRUE(rect->IsSelected());
            ASSERT_NE(rect->GetTally(), nullptr);
            EXPECT_EQ(rect->GetTally()->GetSet(), set);
            selected.push_back(rect->GetTally()->GetCount());
        }
        EXPECT_EQ(selected, counts);
        for (int count : counts)
            EXPECT_TRUE(MarkAt(set, count) != nullptr && MarkAt(set, count)->IsSelected()) << set << " " << count;
        // Each performer counts its one selected event once.
        EXPECT_EQ(performers[0]->GetCurrentEventCount(), 1);
        EXPECT_EQ(performers[1]->GetCurrentEventCount(), 1);
    };

    rows.SelectEvent(MarkAt(1, 2));
    rows.SelectEvent(MarkAt(1, 3));
    // Into set 2: both sets' rows are rebuilt.
    model.StartMovingEvents(positions[2]);
    // From positions[2] to positions[10] is eight counts, the length of set 1, so counts 2 and 3
    // of set 1 become counts 2 and 3 of set 2.
    model.DragMovingEvents(positions[10]);
    model.DropMovingEvents();
    ASSERT_NE(FacingAt(*performers[0], 2, 2), nullptr);
    expectSelectedAt(2, {2, 3});

    // Dragged again, with nothing selected anew: back to set 1.
    model.StartMovingEvents(positions[10]);
    // The moving copies are made from the selection that the first drop left behind; a lost
    // selection would leave nothing to drag.
    ASSERT_EQ(rows.GetMovingEvents().size(), 2u);
    // Seven counts back: index 10 becomes 3 and index 11 becomes 4, both in set 1 again.
    model.DragMovingEvents(positions[3]);
    model.DropMovingEvents();
    EXPECT_EQ(FacingAt(*performers[0], 1, 3)->GetAngle(), 90.0f);
    EXPECT_EQ(FacingAt(*performers[1], 1, 4)->GetAngle(), 45.0f);
    expectSelectedAt(1, {3, 4});
}

// Both events belong to the same performer and are of one type, so they cannot share count 5. The
// undo step has to keep the overwritten event as well as the move, since one Undo must bring back
// the 10 at count 5 and the 90 at count 2.
TEST_F(EventRows, AnEventDroppedOnAnotherReplacesItUntilUndone)
{
    AddFacing(*performers[0], 1, 2, 90.0f);
    AddFacing(*performers[0], 1, 5, 10.0f);
    Rebuild();
    const auto& positions = model.GetCountPositions();
    model.GetEventRows().SelectEvent(MarkAt(1, 2));
    model.StartMovingEvents(positions[2]);
    model.DragMovingEvents(positions[5]);
    model.DropMovingEvents();
    EXPECT_EQ(FacingAt(*performers[0], 1, 5)->GetAngle(), 90.0f);
    UndoSingleton::Instance()->Undo();
    EXPECT_EQ(FacingAt(*performers[0], 1, 5)->GetAngle(), 10.0f);
    EXPECT_EQ(FacingAt(*performers[0], 1, 2)->GetAngle(), 90.0f);
}

TEST_F(EventRows, MovingCopiesStayInsideTheCounts)
{
    AddFacing(*performers[0], 2, 4, 90.0f);
    Rebuild();
    const auto& positions = model.GetCountPositions();
    model.GetEventRows().SelectEvent(MarkAt(2, 4));
    model.StartMovingEvents(positions[12]);
    model.DragMovingEvents(100000);
    // However far the drag goes, the copy stops at the last position but one. The last position,
    // count 0 of the final set, is not reached.
    EXPECT_EQ(model.GetEventRows().GetMovingEvents()[0]->GetRect().x, positions[positions.size() - 2]);
    model.DragMovingEvents(-100000);
    EXPECT_EQ(model.GetEventRows().GetMovingEvents()[0]->GetRect().x, positions[0]);
    // Clearing the selection in the middle of a drag also discards the moving copies, without a
    // drop, and the performer's count returns to zero.
    model.GetEventRows().ClearSelectedEvents();
    EXPECT_TRUE(model.GetEventRows().GetMovingEvents().empty());
    EXPECT_EQ(performers[0]->GetCurrentEventCount(), 0);
}
} // namespace timeline_event_rows_test
