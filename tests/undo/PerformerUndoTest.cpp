/*
 * Exercises the undo records that deal with performers: moves, form dots, events, visibility,
 * colours, labels, subsets and switches. A test records the state, makes the edit, then steps back
 * and forth and compares positions, dots or flags with values read earlier. Records given to the
 * history are run through Undo and Redo; records kept on the stack are run by HandleUndo, where a
 * first call gives back the old state and the next the new one. So the parity of the calls
 * matters, and where a record takes its old state from the drill it has to be built before the
 * edit. The last part runs a table of steps through one shared loop in which a performer is
 * deleted between the edit and its undo.
 */
#include "platform/Archive.h"

#include <functional>

#include <gtest/gtest.h>

#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CountControl.h"
#include "ensemble/MotionControl.h"
#include "forms/Dot.h"
#include "support/TestSupport.h"
#include "drill/BullPen.h"
#include "undo/UAChangeForm.h"
#include "undo/UAChangePath.h"
#include "undo/UACreatePerformerEvent.h"
#include "undo/UAHide.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UAPerformanceEvents.h"
#include "undo/UAPerformerColour.h"
#include "undo/UAPerformerLabel.h"
#include "undo/UAPerformerLabelFont.h"
#include "undo/UARemoveFromSubset.h"
#include "undo/UASwitchPerformers.h"
#include "undo/UndoTestSupport.h"

namespace performer_undo_test
{
using undo_test::UndoDrill;

// Looks an event up by its type alone; the throwaway CEAngleUpperBody(0) is there only to supply
// that type, so an event of 90 or 45 degrees is found just the same and its angle is not checked.
// The set data is used without a null check, so the performer must have data for the set.
bool HasUpperBodyEvent(const std::shared_ptr<Performer>& p, int set, int count)
{
    return p->GetSetData(set)->GetMotionControl()->GetCountControl().GetEventAt(count, CEAngleUpperBody(0).GetType()) !=
           nullptr;
}

// Follows one drag from dots 0 and 1 of the old line to dots 2 and 3 of the new one. The form link
// is checked from both sides, the form name held by the performer and the dot index held by the
// line, because the two have to agree after undo as well as after redo.
TEST_F(UndoDrill, DragOntoFormUndoesToOldDotsAndRedoesOntoNewOnes)
{
    auto performers = AddPerformers(2);
    auto group = GroupOf(performers);
    auto oldLine = AddLine(1, 0, 0, 0.0f, 5.0f, 2);
    auto newLine = AddLine(1, 0, 1, 0.0f, 10.0f, 4);
    oldLine->InsertGroup(group.get());
    oldLine->MoveAllPerformers();
    performers[0]->SetLabel(VECTOR2(1, 0), 12.0f, 1, 0);
    const VECTOR3 before0 = At(performers[0], 1);
    const VECTOR3 before1 = At(performers[1], 1);
    ASSERT_EQ(performers[0]->GetFormName(1, 0), oldLine->GetName());

    // Mouse-down records; the drag moves; the drop inserts into the new line's selected dots.
    auto* move = new UAMovePerformer(1, 0, group.get());
    // The record enters the history before the drag is finished, and the calls through the move
    // pointer that follow still fill in that same record.
    history->AddUndo(move);
    // Detaching has to wait until the record is built: from here on the performers no longer stand
    // on the old dots, which undo must give back.
    pls->DetachFromForms(group->GetMembers(), 1, 0);
    move->SetFormAction(newLine);
    ASSERT_TRUE(newLine->PlacePerformerOnDot(performers[0]->GetName(), 2));
    ASSERT_TRUE(newLine->PlacePerformerOnDot(performers[1]->GetName(), 3));
    newLine->MoveAllPerformers();
    performers[0]->SetLabel(VECTOR2(0, -1), 30.0f, 1, 0);
    // Taken last, when the new dots, the positions and the second label are all in place; redo is
    // expected to bring back dots 2 and 3 and the label direction (0, -1).
    move->SetNewDotData(group.get());
    const VECTOR3 after0 = At(performers[0], 1);
    // Guards the checks below: had the drop left the performer where it was, comparing positions
    // after undo would prove nothing.
    ASSERT_NE(after0, before0);
    EXPECT_EQ(history->GetLatestActionType(), wxS("UAMovePerformer"));

    history->Undo();
    EXPECT_EQ(At(performers[0], 1), before0);
    EXPECT_EQ(At(performers[1], 1), before1);
    EXPECT_EQ(performers[0]->GetFormName(1, 0), oldLine->GetName());
    EXPECT_EQ(oldLine->GetDotIndexOfPerformer(performers[0]->GetName()), 0);
    EXPECT_EQ(oldLine->GetDotIndexOfPerformer(performers[1]->GetName()), 1);
    EXPECT_EQ(newLine->GetNumPerformers(), 0);
    EXPECT_EQ(performers[0]->GetLabelDirection(1, 0), VECTOR2(1, 0));
    EXPECT_FLOAT_EQ(performers[0]->GetLabelLength(1, 0), 12.0f);

    history->Redo();
    EXPECT_EQ(At(performers[0], 1), after0);
    EXPECT_EQ(performers[0]->GetFormName(1, 0), newLine->GetName());
    EXPECT_EQ(newLine->GetDotIndexOfPerformer(performers[0]->GetName()), 2);
    EXPECT_EQ(newLine->GetDotIndexOfPerformer(performers[1]->GetName()), 3);
    EXPECT_EQ(oldLine->GetNumPerformers(), 0);
    EXPECT_EQ(performers[0]->GetLabelDirection(1, 0), VECTOR2(0, -1));
}

// A label turned (by the label tool, no step of its own) after a drop onto a form, of a performer
// who stood on that form already, stays through the drop's undo and redo.
TEST_F(UndoDrill, ALabelTurnedSinceADropOntoAFormStaysThroughItsUndoAndRedo)
{
    // The third performer takes dot 0 of the target line and stays out of the dragged group, so
    // the record is built without it. It shares the form with the two dropped on dots 2 and 3, and
    // is therefore the one whose label a new layout of that form could disturb.
    auto performers = AddPerformers(3);
    auto newLine = AddLine(1, 0, 1, 0.0f, 10.0f, 4);
    ASSERT_TRUE(newLine->PlacePerformerOnDot(performers[2]->GetName(), 0));
    newLine->MoveAllPerformers();
    auto dragged = GroupOf({performers[0], performers[1]});

    auto* move = new UAMovePerformer(1, 0, dragged.get());
    history->AddUndo(move);
    pls->DetachFromForms(dragged->GetMembers(), 1, 0);
    move->SetFormAction(newLine);
    ASSERT_TRUE(newLine->PlacePerformerOnDot(performers[0]->GetName(), 2));
    ASSERT_TRUE(newLine->PlacePerformerOnDot(performers[1]->GetName(), 3));
    newLine->MoveAllPerformers();
    move->SetNewDotData(dragged.get());
    // Closes the step before the label is turned, so the turn falls after the step and neither
    // undo nor redo may replace it.
    move->StepDone();

    performers[2]->SetLabel(VECTOR2(0.6f, 0.8f), 27.0f, 1, 0);
    history->Undo();
    EXPECT_EQ(performers[2]->GetLabelDirection(1, 0), VECTOR2(0.6f, 0.8f));
    EXPECT_FLOAT_EQ(performers[2]->GetLabelLength(1, 0), 27.0f);
    // An index of -1 is the answer for a name that stands on none of the line's dots.
    EXPECT_EQ(newLine->GetDotIndexOfPerformer(performers[0]->GetName()), -1);
    history->Redo();
    EXPECT_EQ(performers[2]->GetLabelDirection(1, 0), VECTOR2(0.6f, 0.8f));
    EXPECT_FLOAT_EQ(performers[2]->GetLabelLength(1, 0), 27.0f);
    EXPECT_EQ(newLine->GetDotIndexOfPerformer(performers[0]->GetName()), 2);
}

// Neither SetFormAction nor SetNewDotData is called here, so the record has no target form. Redo
// must still return to (7, 7, 0), a position set after the record was built and never handed to
// it, which means the undo has to pick up the current position while it puts the old one back.
TEST_F(UndoDrill, DragThatNeverReachesAFormRedoesOntoNoForm)
{
    auto performers = AddPerformers(1);
    auto group = GroupOf(performers);
    auto line = AddLine(1, 0, 0, 0.0f, 5.0f, 2);
    line->InsertGroup(group.get());
    line->MoveAllPerformers();
    const VECTOR3 before = At(performers[0], 1);

    history->AddUndo(new UAMovePerformer(1, 0, group.get()));
    pls->DetachFromForms(group->GetMembers(), 1, 0);
    performers[0]->SetPositionFromVector(VECTOR3(7, 7, 0), 1, 0);

    history->Undo();
    EXPECT_EQ(At(performers[0], 1), before);
    EXPECT_EQ(performers[0]->GetFormName(1, 0), line->GetName());
    history->Redo();
    EXPECT_EQ(At(performers[0], 1), VECTOR3(7, 7, 0));
    // An empty form name means the performer stands on no form; the line's count of zero confirms
    // the same from the other side.
    EXPECT_EQ(performers[0]->GetFormName(1, 0), "");
    EXPECT_EQ(line->GetNumPerformers(), 0);
}

TEST_F(UndoDrill, MoveRecordedInASubsetThatIsNotCurrentUsesThatSubsetsForms)
{
    auto performers = AddPerformers(1);
    auto group = GiveSecondSubset(2, performers);
    auto line = AddLine(2, 1, 0, 0.0f, 5.0f, 3);
    ASSERT_TRUE(line->PlacePerformerOnDot(performers[0]->GetName(), 2));
    // Makes set 1 current while the record is asked for set 2, subset 1. A lookup that went by the
    // current subset would miss the line and its dot 2.
    dls->SetCurrentSetAndCount(1, 0);

    UAMovePerformer move(2, 1, group.get());
    ASSERT_EQ(move.GetDots().size(), 1u);
    EXPECT_EQ(move.GetDots().begin()->second.dotIndex, 2);

    // Recording only members that have the subset; subset 0 records everyone.
    auto others = AddPerformers(1);
    auto both = GroupOf({performers[0], others[0]});
    // The second performer was added after the others were given subset 1 and lacks it, so the
    // same group yields one entry for subset 1 and two for subset 0.
    EXPECT_EQ(UAMovePerformer(2, 1, both.get()).GetDots().size(), 1u);
    EXPECT_EQ(UAMovePerformer(2, 0, both.get()).GetDots().size(), 2u);
    // The capture has to exist before the record is built, since the message about the missing set
    // 9 comes from the constructor. Such a set gives a record with no dots.
    zeq::test::LogCapture log;
    EXPECT_TRUE(UAMovePerformer(9, 0, both.get()).GetDots().empty());
    EXPECT_TRUE(log.Contains("drillSet '9' doesn't exist"));
}

TEST_F(UndoDrill, EventAddedToThreePerformersIsRemovedFromAllOnUndo)
{
    auto performers = AddPerformers(3);
    auto group = GroupOf(performers);
    const CEAngleUpperBody event(90.0f);
    auto* compound = new UAMultipleUndos();
    for (const auto& p : performers)
    {
        // With true as the last argument the record stands for an event that was added, so its
        // undo removes it. The three records share one compound and hence go and come back in a
        // single history step.
        compound->Add(new UACreatePerformerEvent(2, 3, p, &event, true));
        // A clone is handed over for each performer, which leaves the local event free to be used
        // again.
        p->AddCountEvent(2, 3, event.Clone());
    }
    history->AddUndo(compound);
    for (const auto& p : performers)
        ASSERT_TRUE(HasUpperBodyEvent(p, 2, 3));
    history->Undo();
    for (const auto& p : performers)
        EXPECT_FALSE(HasUpperBodyEvent(p, 2, 3));
    history->Redo();
    for (const auto& p : performers)
        EXPECT_TRUE(HasUpperBodyEvent(p, 2, 3));

    // One action for the whole group does the same.
    UACreatePerformerEvent forGroup(2, 3, group.get(), &event, true);
    // This record is built while the events are already there, unlike the ones above, and a single
    // call still clears the event from the three members.
    forGroup.HandleUndo();
    for (const auto& p : performers)
        EXPECT_FALSE(HasUpperBodyEvent(p, 2, 3));
}

// Four events are laid at 1/2, 2/0, 2/8 and 3/1 (set/count). The range from 1/2 to 2/8 takes in
// the first three, both ends included, and leaves out the last.
TEST_F(UndoDrill, PerformanceEventsRecordTheRangeInclusive)
{
    auto performers = AddPerformers(2);
    auto group = GroupOf(performers);
    const CEAngleUpperBody event(45.0f);
    for (const auto& p : performers)
        for (auto [set, count] : {std::pair {1, 2}, {2, 0}, {2, 8}, {3, 1}})
            p->AddCountEvent(set, count, event.Clone());
    // The range runs from count 2 of set 1 to count 8 of set 2, given in either order.
    UAPerformanceEvents events(DrillLocation(2, 8, 0), DrillLocation(1, 2, 0), group.get());
    // Deletes what lies in the range only after the record is built, because the record then holds
    // what the undo needs to put those events back.
    for (const auto& p : performers)
        for (auto [set, count] : {std::pair {1, 2}, {2, 0}, {2, 8}})
            p->DeleteCountEvent(set, count, event.GetType());
    events.HandleUndo();
    for (const auto& p : performers)
    {
        EXPECT_TRUE(HasUpperBodyEvent(p, 1, 2));
        EXPECT_TRUE(HasUpperBodyEvent(p, 2, 0));
        EXPECT_TRUE(HasUpperBodyEvent(p, 2, 8));
    }
    // The second call acts as a redo: it deletes the events in the range again, while the one at
    // 3/1, outside it, has to survive both directions.
    events.HandleUndo();
    for (const auto& p : performers)
    {
        EXPECT_FALSE(HasUpperBodyEvent(p, 2, 8));
        EXPECT_TRUE(HasUpperBodyEvent(p, 3, 1));
    }
}

// Four kinds of record are stacked in one history, each added before its own edit. The third
// performer is left out of the hidden group, so it shows that hiding reaches no further than the
// members, and then carries the colour and label changes.
TEST_F(UndoDrill, HideColourLabelAndFontSwapBack)
{
    auto performers = AddPerformers(3);
    auto hidden = GroupOf({performers[0], performers[1]});
    history->AddUndo(new UAHide(hidden.get(), true));
    for (int i = 0; i < 2; ++i)
        performers[i]->SetVisible(false);
    history->Undo();
    EXPECT_TRUE(performers[0]->GetVisible());
    EXPECT_TRUE(performers[1]->GetVisible());
    history->Redo();
    EXPECT_FALSE(performers[0]->GetVisible());
    EXPECT_TRUE(performers[2]->GetVisible());

    const wxColour red(255, 0, 0);
    performers[2]->SetColour(red);
    history->AddUndo(new UAPerformerColour(performers[2]));
    performers[2]->SetColour(wxColour(0, 0, 255));
    const VECTOR2 oldDirection = performers[2]->GetLabelDirection(2, 0);
    history->AddUndo(new UAPerformerLabel(performers[2], 2, 0));
    performers[2]->SetLabel(VECTOR2(-1, 0), 5.0f, 2, 0);
    const wxFont oldFont = pls->GetLabelFont();
    history->AddUndo(new UAPerformerLabelFont(oldFont));
    wxFont bigger = oldFont;
    // Seven points more than the old size keeps the two fonts apart, so the size alone tells which
    // one is in force.
    bigger.SetPointSize(oldFont.GetPointSize() + 7);
    pls->SetLabelFont(bigger);

    // Goes back through the colour, label and font steps and the earlier hide as well, which is
    // why the first performer is expected to be visible again.
    history->UndoAll();
    EXPECT_EQ(performers[2]->GetColour(), red);
    EXPECT_EQ(performers[2]->GetLabelDirection(2, 0), oldDirection);
    EXPECT_EQ(pls->GetLabelFont().GetPointSize(), oldFont.GetPointSize());
    EXPECT_TRUE(performers[0]->GetVisible());
    history->RedoAll();
    EXPECT_EQ(performers[2]->GetColour(), wxColour(0, 0, 255));
    EXPECT_EQ(performers[2]->GetLabelDirection(2, 0), VECTOR2(-1, 0));
    EXPECT_EQ(pls->GetLabelFont().GetPointSize(), bigger.GetPointSize());
}

// A label turned with the label tool (no undo step of its own) after a flip stays through the
// flip's undo and redo; the flip's own positions go and come back.
TEST_F(UndoDrill, ALabelTurnedSinceAFlipStaysThroughItsUndoAndRedo)
{
    auto performers = AddPerformers(2);
    for (const auto& performer : performers)
        pls->AddToSelection(performer->GetName(), false);
    dls->SetCurrentSetAndSubset(2, 0, 0);
    const VECTOR3 before = performers[0]->GetPositionAtSubset(2, 0);
    pls->UpdateSelectionWidgets(true, true);
    // No record is added by hand here; FlipSelection enters its own step in the history, and that
    // is the step undone below.
    pls->FlipSelection(0);
    const VECTOR3 flipped = performers[0]->GetPositionAtSubset(2, 0);
    ASSERT_NE(flipped, before);
    performers[0]->SetLabelLength(40.0f, 2, 0);
    performers[0]->SetLabelDirection(VECTOR2(-1.0f, 0.0f), 2, 0);

    history->Undo();
    EXPECT_EQ(performers[0]->GetPositionAtSubset(2, 0), before);
    EXPECT_EQ(performers[0]->GetLabelDirection(2, 0), VECTOR2(-1.0f, 0.0f));
    EXPECT_FLOAT_EQ(performers[0]->GetLabelLength(2, 0), 40.0f);
    history->Redo();
    EXPECT_EQ(performers[0]->GetPositionAtSubset(2, 0), flipped);
    EXPECT_EQ(performers[0]->GetLabelDirection(2, 0), VECTOR2(-1.0f, 0.0f));
    EXPECT_FLOAT_EQ(performers[0]->GetLabelLength(2, 0), 40.0f);
}

// Performer i starts at (i, 3, 0), so the four places differ and an exchange shows. HandleUndo
// runs three times: back to the start, forward to the switched state, and back again with one
// member gone.
TEST_F(UndoDrill, SwitchUndoPutsBackWhatTheSwitchChangedAndRedoSwitchesAgain)
{
    auto performers = AddPerformers(4);
    for (int i = 0; i < 4; ++i)
        performers[i]->SetPositionFromVector(VECTOR3(static_cast<float>(i), 3.0f, 0.0f), 2, 0);
    // The switch ends in a subset the members lack: it gives it to them, and its undo takes it away.
    ASSERT_EQ(dls->SplitSubsetAt(2, 4), 1);
    auto group = GroupOf(performers);
    // Built before the switch, while the members still lack subset 1 of set 2; that absence is
    // part of the state to be given back.
    UASwitchPerformers action(DrillLocation(1, 0, 0), DrillLocation(2, 0, 1), group.get(), 1);
    dls->SetCurrentSetAndSubset(1, 0, 0);
    pls->SwitchPerformers(group.get(), 1, 2, 1);
    ASSERT_TRUE(performers[0]->HasSubset(2, 1));
    // The outcome of the switch is read from the drill, not worked out here, so the redo check
    // does not depend on how the performers are paired.
    std::vector<VECTOR3> switched;
    for (const auto& performer : performers)
        switched.push_back(At(performer, 2));
    ASSERT_NE(switched[0], VECTOR3(0, 3, 0));

    action.HandleUndo();
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(At(performers[i], 2), VECTOR3(static_cast<float>(i), 3.0f, 0.0f)) << i;
        EXPECT_FALSE(performers[i]->HasSubset(2, 1)) << i;
    }
    action.HandleUndo();
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(At(performers[i], 2), switched[static_cast<size_t>(i)]) << i;
        EXPECT_TRUE(performers[i]->HasSubset(2, 1)) << i;
    }

    // A member deleted since: the others still come back.
    pls->DeletePerformerByName(wxString(performers[3]->GetName()));
    action.HandleUndo();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(At(performers[i], 2), VECTOR3(static_cast<float>(i), 3.0f, 0.0f)) << i;
}

TEST_F(UndoDrill, RemoveFromSubsetBuiltAfterThePathToolGaveTheSubset)
{
    auto performers = AddPerformers(2);
    auto group = GiveSecondSubset(1, performers);
    performers[0]->SetPositionFromVector(VECTOR3(2, 2, 0), 1, 1);
    ASSERT_TRUE(performers[0]->HasSubset(1, 1));

    // The last argument tells which way the step went: false for a subset that was given, true for
    // one that was taken away. With false the first HandleUndo removes the subset and the second
    // returns it, along with the position (2, 2, 0) held there.
    UARemoveFromSubset action(1, 1, group.get(), false);
    action.HandleUndo();
    EXPECT_FALSE(performers[0]->HasSubset(1, 1));
    action.HandleUndo();
    EXPECT_TRUE(performers[0]->HasSubset(1, 1));
    EXPECT_EQ(At(performers[0], 1, 1), VECTOR3(2, 2, 0));
}

TEST_F(UndoDrill, RemoveFromSubsetUndoGivesTheSubsetBackOnlyToThoseThatHadIt)
{
    auto performers = AddPerformers(2);
    ASSERT_EQ(dls->SplitSubsetAt(1, 4), 1);
    pls->ShiftSubsetNumbers(1, 1, 1);
    auto first = GroupOf({performers[0]});
    pls->AddGroupToSubset(1, 1, 4, first.get());
    ASSERT_TRUE(performers[0]->HasSubset(1, 1));
    ASSERT_FALSE(performers[1]->HasSubset(1, 1));

    // Both selected, as Remove from Subset finds them; only the first has the subset.
    auto both = GroupOf(performers);
    // The record has to see the group before the removal, since afterwards neither performer has
    // the subset and the one that had it could no longer be told from the one that did not.
    UARemoveFromSubset action(1, 1, both.get(), true);
    pls->RemoveGroupFromSubset(both.get(), 1, 1);
    action.HandleUndo();
    EXPECT_TRUE(performers[0]->HasSubset(1, 1));
    EXPECT_FALSE(performers[1]->HasSubset(1, 1)) << "undo gave the subset to a performer that never had it";
    action.HandleUndo();
    EXPECT_FALSE(performers[0]->HasSubset(1, 1));
    EXPECT_FALSE(performers[1]->HasSubset(1, 1));
}
// A performer taken out of a subset leaves that subset's form: its dot there is free, and undo puts
// it back on the dot (redo frees it again).
TEST_F(UndoDrill, RemoveFromSubsetFreesTheFormDotAndUndoPutsThePerformerBack)
{
    auto performers = AddPerformers(1);
    auto group = GiveSecondSubset(1, performers);
    auto line = AddLine(1, 1, 0, 0.0f, 5.0f, 3);
    ASSERT_TRUE(line->PlacePerformerOnDot(performers[0]->GetName(), 1));
    const std::string name = performers[0]->GetName();

    // Recorded before the removal, which frees dot 1; a record made later would find no dot to put
    // the performer back on.
    UARemoveFromSubset action(1, 1, group.get(), true);
    pls->RemoveGroupFromSubset(group.get(), 1, 1);
    EXPECT_EQ(line->GetDotIndexOfPerformer(name), -1) << "the dot of a performer without the subset still names it";
    action.HandleUndo();
    ASSERT_TRUE(performers[0]->HasSubset(1, 1));
    EXPECT_EQ(line->GetDotIndexOfPerformer(name), 1);
    EXPECT_EQ(performers[0]->GetFormName(1, 1), line->GetName());
    action.HandleUndo();
    EXPECT_EQ(line->GetDotIndexOfPerformer(name), -1);
}
} // namespace performer_undo_test

namespace performer_undo_test
{
// The records of a step made with three performers, the second of them deleted after it (Delete
// Performers, which cannot be undone). Each kind of record that looks performers up by name passes
// over the deleted one without a word in the log through undo, redo and undo, puts back no form dot
// that names it, and still gives back what the step changed.
TEST_F(UndoDrill, EveryRecordPassesOverAPerformerDeletedSinceWithoutAWord)
{
    using Performers = std::vector<std::shared_ptr<Performer>>;
    // One row of the table. The loop calls prepare, shows, make and shows again, and the two texts
    // must differ or the row tests nothing. What shows reads must not hang on the second
    // performer, because that one is deleted before the undo.
    struct Step
    {
        const char* what;
        // Makes what the step works on.
        std::function<void(const Performers&, PerformerGroup&)> prepare;
        // Records the step and makes its edit.
        std::function<void(const Performers&, PerformerGroup&)> make;
        // What the first performer shows of the step: before the step, after it.
        std::function<std::string(const Performers&)> shows;
    };
    const auto at = [](int set, int subset = 0)
    {
        // Set and subset are captured by value because the returned function outlives this call.
        // Only x and y go into the text, for example "0.000000,7.000000".
        return [set, subset](const Performers& p)
        {
            const VECTOR3 v = p[0]->GetPositionAtSubset(set, subset);
            return std::to_string(v.v[0]) + "," + std::to_string(v.v[1]);
        };
    };
    const auto moveAll = [](const Performers& p, int set, int subset)
    {
        for (size_t i = 0; i < p.size(); ++i)
            p[i]->SetPositionFromVector(VECTOR3(static_cast<float>(i), 7.0f, 0.0f), set, subset);
    };
    const CEAngleUpperBody event(90.0f);
    std::shared_ptr<FormLine> form;
    // The rows reach history, dls and pls through the fixture at the moment they run, not when the
    // table is built. That lets the loop rebuild the fixture between rows and still use the same
    // functions.
    const std::vector<Step> steps = {
        {"a path changed", [](const Performers&, PerformerGroup&) {},
         [&](const Performers& p, PerformerGroup& g)
         {
             history->AddUndo(new UAChangePath(2, 0, &g));
             moveAll(p, 2, 0);
         },
         at(2)},
        {"a move", [](const Performers&, PerformerGroup&) {},
         [&](const Performers& p, PerformerGroup& g)
         {
             auto* move = new UAMovePerformer(2, 0, &g);
             history->AddUndo(move);
             moveAll(p, 2, 0);
             move->StepDone();
         },
         at(2)},
        {"a drag out of the bull pen",
         [&](const Performers&, PerformerGroup& g) { dls->GetFieldGeometry().GetBullPen()->InsertGroup(&g); },
         [&](const Performers& p, PerformerGroup&)
         {
             dls->SetCurrentSetAndSubset(1, 0, 0);
             pls->ClearSelection();
             for (const auto& performer : p)
                 pls->AddToSelection(performer->GetName(), false);
             // Has to come after the selection is made and before it is moved: it records the
             // selected performers where they stand, in the bull pen.
             pls->RecordSelectionForUndo();
             pls->MoveSelection(VECTOR3(0.0f, -2.0f, 0.0f));
             pls->ClearSelection();
         },
         at(1)},
        {"a form changed with them on it",
         [&](const Performers& p, PerformerGroup&)
         {
             // Kept in a local outside the table so that the edit of this row can reach the line
             // its preparation made.
             form = AddLine(1, 0, 0, 0.0f, 5.0f, 3);
             for (int i = 0; i < 3; ++i)
                 ASSERT_TRUE(form->PlacePerformerOnDot(p[static_cast<size_t>(i)]->GetName(), i));
             form->MoveAllPerformers();
         },
         [&](const Performers&, PerformerGroup&)
         {
             history->AddUndo(new UAChangeForm(form));
             form->SetPoint(VECTOR2(0.0f, 9.0f), 0);
             form->SetPoint(VECTOR2(0.75f, 9.0f), 1);
             // The dots are found again from the moved points first; the performers are then taken
             // to them. In the other order they would go to the old dots and the position shown
             // would not change.
             form->FindDots();
             form->MoveAllPerformers();
         },
         at(1)},
        {"a form deleted with them on it",
         [&](const Performers& p, PerformerGroup&)
         {
             form = AddLine(1, 0, 0, 0.0f, 5.0f, 3);
             for (int i = 0; i < 3; ++i)
                 ASSERT_TRUE(form->PlacePerformerOnDot(p[static_cast<size_t>(i)]->GetName(), i));
             // The deletion that follows needs no explicit AddUndo, as DeleteAllFormsOfSubset
             // records its own step. The row shows the number of forms, 1 before the step and 0
             // after it.
             form->MoveAllPerformers();
         },
         [&](const Performers&, PerformerGroup&) { dls->DeleteAllFormsOfSubset(1, 0); },
         [&](const Performers&) { return std::to_string(dls->GetSubset(1, 0)->GetForms().size()); }},
        {"hidden", [](const Performers&, PerformerGroup&) {},
         [&](const Performers& p, PerformerGroup& g)
         {
             history->AddUndo(new UAHide(&g, true));
             for (const auto& performer : p)
                 performer->SetVisible(false);
         },
         [](const Performers& p) { return std::to_string(p[0]->GetVisible()); }},
        {"labels and colours, one step each", [](const Performers&, PerformerGroup&) {},
         [&](const Performers& p, PerformerGroup&)
         {
             // Gathers six records, a label and a colour for each of three performers, into one
             // step, so a single Undo covers them. Two of the six name the performer deleted
             // later, and the other four must still take effect.
             auto* steps = new UAMultipleUndos();
             for (const auto& performer : p)
             {
                 steps->Add(new UAPerformerLabel(performer, 2, 0));
                 steps->Add(new UAPerformerColour(performer));
                 performer->SetLabel(VECTOR2(-1, 0), 5.0f, 2, 0);
                 performer->SetColour(wxColour(0, 0, 255));
             }
             history->AddUndo(steps);
         },
         [](const Performers& p)
         { return std::to_string(p[0]->GetLabelLength(2, 0)) + " " + std::to_string(p[0]->GetColour().GetRGB()); }},
        {"an event written", [](const Performers&, PerformerGroup&) {},
         [&](const Performers& p, PerformerGroup& g)
         {
             for (const auto& performer : p)
                 performer->AddCountEvent(2, 3, event.Clone());
             // The record follows the edit here; true marks the event as added, so undo removes it
             // although it was already there when the record was built.
             history->AddUndo(new UACreatePerformerEvent(2, 3, &g, &event, true));
         },
         [](const Performers& p) { return std::to_string(HasUpperBodyEvent(p[0], 2, 3)); }},
        {"events deleted over a range",
         [&](const Performers& p, PerformerGroup&)
         {
             for (const auto& performer : p)
                 performer->AddCountEvent(2, 3, event.Clone());
         },
         [&](const Performers& p, PerformerGroup& g)
         {
             history->AddUndo(new UAPerformanceEvents(DrillLocation(1, 0, 0), DrillLocation(2, 8, 0), &g));
             for (const auto& performer : p)
                 performer->DeleteCountEvent(2, 3, event.GetType());
         },
         [](const Performers& p) { return std::to_string(HasUpperBodyEvent(p[0], 2, 3)); }},
        {"taken out of a subset",
         [&](const Performers& p, PerformerGroup&) { GiveSecondSubset(2, p); },
         [&](const Performers&, PerformerGroup& g)
         {
             history->AddUndo(new UARemoveFromSubset(2, 1, &g, true));
             pls->RemoveGroupFromSubset(&g, 2, 1);
         },
         [](const Performers& p) { return std::to_string(p[0]->HasSubset(2, 1)); }},
        {"given a subset",
         [&](const Performers&, PerformerGroup&)
         {
             // The ASSERT macros leave the enclosing function without a value, which is possible
             // here because the callback returns void.
             ASSERT_EQ(dls->SplitSubsetAt(2, 4), 1);
             pls->ShiftSubsetNumbers(2, 1, 1);
         },
         [&](const Performers&, PerformerGroup& g)
         {
             // Built before the subset is given, whereas the path tool test builds the same kind
             // of record afterwards; with false, undo takes the subset away in either case.
             history->AddUndo(new UARemoveFromSubset(2, 1, &g, false));
             pls->AddGroupToSubset(2, 1, 4, &g);
         },
         [](const Performers& p) { return std::to_string(p[0]->HasSubset(2, 1)); }},
        {"switched",
         [&](const Performers& p, PerformerGroup&)
         {
             for (size_t i = 0; i < p.size(); ++i)
                 p[i]->SetPositionFromVector(VECTOR3(static_cast<float>(i), 3.0f, 0.0f), 2, 0);
         },
         [&](const Performers& p, PerformerGroup& g)
         {
             history->AddUndo(new UASwitchPerformers(DrillLocation(1, 0, 0), DrillLocation(2, 0, 0), &g, 1));
             dls->SetCurrentSetAndSubset(1, 0, 0);
             pls->SwitchPerformers(&g, 1, 2, 0);
         },
         at(2)},
    };
    for (const Step& step : steps)
    {
        // Adds the row's name to failure messages, which would otherwise point at the same few
        // lines for the whole table.
        SCOPED_TRACE(step.what);
        // Gives the row a new drill and an empty history inside a single test. Tearing down first
        // keeps the calls balanced: the framework has already run SetUp once and will run TearDown
        // once more after the loop.
        TearDown();
        SetUp();
        const Performers performers = AddPerformers(3);
        auto group = GroupOf(performers);
        step.prepare(performers, *group);
        const std::string before = step.shows(performers);
        step.make(performers, *group);
        const std::string after = step.shows(performers);
        ASSERT_NE(after, before);
        dls->SetCurrentSetAndSubset(1, 0, 0);
        // Clears the selection first so that the deletion takes the middle performer and nobody
        // else. The local vector keeps its shared pointer, so the name can still be read after the
        // performer has left the drill.
        pls->ClearSelection();
        ASSERT_TRUE(pls->AddToSelection(performers[1]->GetName(), false));
        pls->DeleteSelectedPerformers();

        // No dot of any form names the deleted performer: its place is free.
        const std::string deleted = performers[1]->GetName();
        // Counts afresh at each call across the whole drill, with sets numbered from 1 and subsets
        // from 0. Null entries in a form list are passed over, and an index of 0 or more counts as
        // a dot that names the performer.
        const auto dotsNamingIt = [&]
        {
            int n = 0;
            for (int set = 1; set <= dls->GetNumberOfSets(); ++set)
                for (int k = 0; k < dls->GetDrillSetAt(set)->GetNumberOfSubsets(); ++k)
                    for (const auto& shape : dls->GetSubset(set, k)->GetForms())
                        n += shape && shape->GetDotIndexOfPerformer(deleted) >= 0 ? 1 : 0;
            return n;
        };

        // Opened after the edit and the deletion, so only what undo and redo write to the log is
        // counted.
        zeq::test::LogCapture log;
        history->Undo();
        EXPECT_EQ(step.shows(performers), before) << "after the undo";
        EXPECT_EQ(dotsNamingIt(), 0) << "after the undo";
        history->Redo();
        EXPECT_EQ(step.shows(performers), after) << "after the redo";
        EXPECT_EQ(dotsNamingIt(), 0) << "after the redo";
        // A second undo shows that the redo, which also ran without the deleted performer, left
        // the record able to go back once more.
        history->Undo();
        EXPECT_EQ(step.shows(performers), before) << "after the second undo";
        EXPECT_EQ(dotsNamingIt(), 0) << "after the second undo";
        EXPECT_EQ(log.Count(wxLOG_Error) + log.Count(wxLOG_Warning), 0) << log.Text();
    }
}

// A name no performer ever had is no performer deleted since: a record naming it warns.
TEST_F(UndoDrill, ARecordNamingAPerformerThatNeverWasWarns)
{
    auto stranger = std::make_shared<Performer>();
    // The name is set on a performer that is never added to the drill, so looking it up finds
    // neither a present performer nor a deleted one.
    stranger->SetName("999");
    UAPerformerColour colour(stranger);
    zeq::test::LogCapture log;
    colour.HandleUndo();
    EXPECT_EQ(log.Count(wxLOG_Warning), 1);
    EXPECT_TRUE(log.Contains("performer 999 doesn't exist")) << log.Text();
}
} // namespace performer_undo_test
