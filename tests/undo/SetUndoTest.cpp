#include "platform/Archive.h"

#include <functional>

#include <gtest/gtest.h>

#include "drill/SetTimes.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/EventState.h"
#include "ensemble/CountControl.h"
#include "ensemble/MotionControl.h"
#include "document/DocumentTestSupport.h"
#include "drill/Groups.h"
#include "drill/SetCommands.h"
#include "models/props/Prop.h"
#include "frame/DrillFrame.h"
#include "support/TestSupport.h"
#include "ensemble/MOBezier.h"
#include "foundation/Bezier.h"
#include "undo/UAChangePath.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UACreateSubset.h"
#include "undo/UADeleteSet.h"
#include "undo/UAInsertSetAtCount.h"
#include "undo/UAPrependSet.h"
#include "undo/UARevert.h"
#include "undo/UASubsetChange.h"
#include "undo/UASwitchPerformers.h"
#include "undo/UndoTestSupport.h"

namespace set_undo_test
{
using undo_test::UndoDrill;

bool HasEvent(const std::shared_ptr<Performer>& p, int set, int count)
{
    return p->GetSetData(set)->GetMotionControl()->GetCountControl().GetEventAt(count, CEAngleUpperBody(0).GetType()) !=
           nullptr;
}

TEST_F(UndoDrill, PrependSetUndoRemovesSetOneAndRedoAddsItBack)
{
    auto performers = AddPerformers(2);
    performers[0]->SetPositionFromVector(VECTOR3(4, 4, 0), 1, 0);
    dls->GetSubset(1, 0)->SetNotes(wxS("first"));

    // As the Prepend Set command does it.
    history->AddUndo(new UAPrependSet());
    dls->SetCurrentSetAndCount(1, 0);
    dls->PrependSet();
    ASSERT_EQ(dls->GetNumberOfSets(), 4);
    ASSERT_EQ(performers[0]->GetNumberOfSets(), 4);
    EXPECT_EQ(dls->GetSubset(2, 0)->GetNotes(), wxS("first"));

    history->Undo();
    EXPECT_EQ(dls->GetNumberOfSets(), 3);
    EXPECT_EQ(performers[0]->GetNumberOfSets(), 3);
    EXPECT_EQ(dls->GetSubset(1, 0)->GetNotes(), wxS("first"));
    EXPECT_EQ(At(performers[0], 1), VECTOR3(4, 4, 0));

    history->Redo();
    EXPECT_EQ(dls->GetNumberOfSets(), 4);
    EXPECT_EQ(performers[0]->GetNumberOfSets(), 4);
    EXPECT_EQ(dls->GetSubset(2, 0)->GetNotes(), wxS("first"));
    EXPECT_EQ(At(performers[0], 2), VECTOR3(4, 4, 0));
}

TEST_F(UndoDrill, DeletingTheLastSetUndoesWithItsSubsetsDotsPathsEventsAndThePreviousCounts)
{
    auto performers = AddPerformers(2);
    ASSERT_TRUE(DrillFrame::InsertSubset(2, 0, 4));
    ASSERT_EQ(dls->GetDrillSetAt(2)->GetNumberOfSubsets(), 2);
    dls->GetSubset(2, 1)->SetNotes(wxS("second half"));
    performers[0]->SetPositionFromVector(VECTOR3(3, 5, 0), 3, 0);
    performers[1]->SetPositionFromVector(VECTOR3(6, 1, 0), 3, 0);
    performers[0]->AddCountEvent(3, 2, CEAngleUpperBody(90.0f).Clone());
    dls->GetSubset(3, 0)->SetNotes(wxS("last"));

    // As the Delete Set command does it at set 3, subset 0.
    history->AddUndo(new UADeleteSet(3, dls->GetCountsForSet(3), 0, false, true));
    DrillFrame::DeleteSet(3, 0, true, true);
    // The deletion clears the later subsets of the set before it, which takes the counts.
    ASSERT_EQ(dls->GetNumberOfSets(), 2);
    EXPECT_EQ(dls->GetCountsForSet(2), 12);
    EXPECT_EQ(dls->GetDrillSetAt(2)->GetNumberOfSubsets(), 1);

    history->Undo();
    ASSERT_EQ(dls->GetNumberOfSets(), 3);
    EXPECT_EQ(dls->GetCountsForSet(2), 8);
    ASSERT_EQ(dls->GetDrillSetAt(2)->GetNumberOfSubsets(), 2);
    EXPECT_EQ(dls->GetSetCountForSubset(2, 1, 0), 4);
    EXPECT_EQ(dls->GetSubset(2, 1)->GetNotes(), wxS("second half"));
    EXPECT_EQ(dls->GetSubset(3, 0)->GetNotes(), wxS("last"));
    EXPECT_EQ(dls->GetCountsForSet(3), 8);
    EXPECT_EQ(At(performers[0], 3), VECTOR3(3, 5, 0));
    EXPECT_EQ(At(performers[1], 3), VECTOR3(6, 1, 0));
    EXPECT_TRUE(HasEvent(performers[0], 3, 2));

    history->Redo();
    EXPECT_EQ(dls->GetNumberOfSets(), 2);
    EXPECT_EQ(dls->GetCountsForSet(2), 12);
}

TEST_F(UndoDrill, DeletingAMiddleSetGivesTheCountsBackToThePreviousSet)
{
    auto performers = AddPerformers(1);
    dls->SetCountsForSet(2, 12);
    performers[0]->SetPositionFromVector(VECTOR3(2, 2, 0), 2, 0);
    history->AddUndo(new UADeleteSet(2, 12, 0, false, true));
    DrillFrame::DeleteSet(2, 0, true, true);
    ASSERT_EQ(dls->GetNumberOfSets(), 2);
    EXPECT_EQ(dls->GetCountsForSet(1), 20);

    history->Undo();
    ASSERT_EQ(dls->GetNumberOfSets(), 3);
    EXPECT_EQ(dls->GetCountsForSet(1), 8);
    EXPECT_EQ(dls->GetCountsForSet(2), 12);
    EXPECT_EQ(At(performers[0], 2), VECTOR3(2, 2, 0));
}

TEST_F(UndoDrill, AddSetAtCountZeroUndoesByDeletingIt)
{
    AddPerformers(1);
    dls->SetCurrentSetAndCount(2, 0);
    history->AddUndo(new UADeleteSet(2, -1, 0, true, false));
    DrillFrame::AddSet();
    ASSERT_EQ(dls->GetNumberOfSets(), 4);
    history->Undo();
    EXPECT_EQ(dls->GetNumberOfSets(), 3);
    history->Redo();
    EXPECT_EQ(dls->GetNumberOfSets(), 4);
}

TEST_F(UndoDrill, SubsetCreatedAtACountUndoesAndRedoes)
{
    auto performers = AddPerformers(1);
    // As the Add Subset command does it at count 4 of set 1.
    auto* action = new UACreateSubset(1, 1, 4, true);
    ASSERT_TRUE(DrillFrame::InsertSubset(1, 0, 4));
    history->AddUndo(action);
    EXPECT_FALSE(DrillFrame::InsertSubset(1, 0, 4));
    dls->GetSubset(1, 1)->SetNotes(wxS("made"));
    auto group = GroupOf(performers);
    pls->AddGroupToSubset(1, 1, 4, group.get());
    performers[0]->SetPositionFromVector(VECTOR3(1, 7, 0), 1, 1);

    history->Undo();
    EXPECT_EQ(dls->GetDrillSetAt(1)->GetNumberOfSubsets(), 1);
    EXPECT_FALSE(performers[0]->HasSubset(1, 1));
    history->Redo();
    ASSERT_EQ(dls->GetDrillSetAt(1)->GetNumberOfSubsets(), 2);
    EXPECT_EQ(dls->GetSubset(1, 1)->GetNotes(), wxS("made"));
    EXPECT_EQ(At(performers[0], 1, 1), VECTOR3(1, 7, 0));
}

TEST_F(UndoDrill, SubsetCreatedAtACountUndoesWithTheFormAndLabelOfTheSubsetItSplit)
{
    auto performers = AddPerformers(1);
    auto line = AddLine(2, 0, 0, 0.0f, 0.0f, 1);
    auto group = GroupOf(performers);
    line->InsertGroup(group.get());
    performers[0]->SetLabel(VECTOR2(0.6f, -0.8f), 50.0f, 2, 0);
    const std::string form = performers[0]->GetFormName(2, 0);
    ASSERT_FALSE(form.empty());

    dls->SetCurrentSetAndCount(2, 4);
    ASSERT_TRUE(SetCommands::InsertSubset());
    history->Undo();
    ASSERT_EQ(dls->GetDrillSetAt(2)->GetNumberOfSubsets(), 1);
    EXPECT_EQ(performers[0]->GetFormName(2, 0), form);
    EXPECT_EQ(performers[0]->GetLabelDirection(2, 0), VECTOR2(0.6f, -0.8f));
    EXPECT_FLOAT_EQ(performers[0]->GetLabelLength(2, 0), 50.0f);
}

TEST_F(UndoDrill, SetAddedAtACountMergesBackFromAnyCurrentSet)
{
    AddPerformers(1);
    auto* action = new UAInsertSetAtCount(2, 0, 4, true);
    ASSERT_TRUE(DrillFrame::InsertSubset(2, 0, 4));
    action->AddConversionStep();
    history->AddUndo(action);
    dls->SetCurrentSetAndSubset(2, 1, 0);
    dls->ConvertSubsetToSet(-1, -1);
    ASSERT_EQ(dls->GetNumberOfSets(), 4);
    EXPECT_EQ(dls->GetCountsForSet(2), 4);

    dls->SetCurrentSetAndCount(4, 0);
    history->Undo();
    EXPECT_EQ(dls->GetNumberOfSets(), 3);
    EXPECT_EQ(dls->GetCountsForSet(2), 8);
    EXPECT_EQ(dls->GetDrillSetAt(2)->GetNumberOfSubsets(), 1);
    history->Redo();
    EXPECT_EQ(dls->GetNumberOfSets(), 4);
    EXPECT_EQ(dls->GetCountsForSet(3), 4);
}

TEST_F(UndoDrill, ConvertSetToSubsetUndoesAndRedoes)
{
    AddPerformers(1);
    // As Convert Set to Subset does it with set 2 current.
    history->AddUndo(new UAConvertSetToSubset(1, 1, true, false, nullptr));
    dls->ConvertSetToSubset(2, false);
    ASSERT_EQ(dls->GetNumberOfSets(), 2);
    history->Undo();
    EXPECT_EQ(dls->GetNumberOfSets(), 3);
    EXPECT_EQ(dls->GetDrillSetAt(1)->GetNumberOfSubsets(), 1);
    EXPECT_EQ(dls->GetCountsForSet(2), 8);
    history->Redo();
    EXPECT_EQ(dls->GetNumberOfSets(), 2);
    EXPECT_EQ(dls->GetDrillSetAt(1)->GetNumberOfSubsets(), 2);
    EXPECT_EQ(dls->GetCountsForSet(1), 16);
}

float StartingLowerBodyAngle(const std::shared_ptr<Performer>& p, int set)
{
    return p->GetSetData(set)->GetStartState().GetAngleLowerBody()->GetAngle();
}

TEST_F(UndoDrill, UndoOfPrependSetAndDeleteSetKeepsTheStatesTheOtherSetsStartIn)
{
    auto performers = AddPerformers(1);
    // A set cut from the one before starts facing along its path, with no event of its own.
    performers[0]->GetSetData(2)->GetStartState().GetAngleLowerBody()->SetAngle(123.0f);
    performers[0]->GetSetData(3)->GetStartState().GetAngleLowerBody()->SetAngle(45.0f);

    dls->SetCurrentSetAndCount(1, 0);
    ASSERT_TRUE(SetCommands::PrependSet());
    history->Undo();
    ASSERT_EQ(performers[0]->GetNumberOfSets(), 3);
    EXPECT_FLOAT_EQ(StartingLowerBodyAngle(performers[0], 2), 123.0f);
    EXPECT_FLOAT_EQ(StartingLowerBodyAngle(performers[0], 3), 45.0f);

    dls->SetCurrentSetAndCount(2, 0);
    ASSERT_TRUE(SetCommands::DeleteSet());
    history->Undo();
    ASSERT_EQ(performers[0]->GetNumberOfSets(), 3);
    EXPECT_FLOAT_EQ(StartingLowerBodyAngle(performers[0], 2), 123.0f);
    EXPECT_FLOAT_EQ(StartingLowerBodyAngle(performers[0], 3), 45.0f);
}

TEST_F(UndoDrill, SetStructureEditsTheirUndoAndRedoLogNothingWithoutMusic)
{
    // Each edit as its command does it, then undo and redo: a drill without music set times has
    // no tempo to recompute from them, and set 1 stays current when set 1 goes.
    AddPerformers(2);
    struct Case
    {
        const char* name;
        std::function<void()> edit;
        int sets;
    };
    const std::vector<Case> cases = {
        {"prepend set at set 1", [] { ASSERT_TRUE(SetCommands::PrependSet()); }, 4},
        {"convert subset 1A to a set",
         [this] {
             ASSERT_EQ(dls->SplitSubsetAt(1, 4), 1);
             pls->ShiftSubsetNumbers(1, 1, 1);
             history->ClearAll();
             dls->SetCurrentSetAndSubset(1, 1, 0);
             history->AddUndo(new UAConvertSetToSubset(2, 0, false, false, pls->CreateGroupOfSubset(1, 1)));
             dls->ConvertSubsetToSet(-1, -1);
         },
         4},
        {"convert set 2 to a subset",
         [this] {
             dls->SetCurrentSetAndCount(2, 0);
             history->AddUndo(new UAConvertSetToSubset(1, 1, true, false, nullptr));
             dls->ConvertSetToSubset(-1, false);
         },
         2},
        {"delete set 1 at set 1",
         [] {
             DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
             ASSERT_TRUE(SetCommands::DeleteSet());
         },
         2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        dls->SetCurrentSetAndCount(1, 0);
        zeq::test::LogCapture log;
        c.edit();
        EXPECT_EQ(dls->GetNumberOfSets(), c.sets);
        history->Undo();
        EXPECT_EQ(dls->GetNumberOfSets(), 3);
        history->Redo();
        EXPECT_EQ(dls->GetNumberOfSets(), c.sets);
        history->Undo();
        EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
        EXPECT_EQ(log.Count(wxLOG_Warning), 0) << log.Text();
        history->ClearAll();
    }
}

TEST_F(UndoDrill, DeletingASetOrSubsetWhosePerformersStandOnFormsLogsNothingAndLeavesTheOtherFormsAlone)
{
    // Performers on a form in every set and on one in a second subset of set 2: deleting the last
    // set, a middle set or the subset tells no performer of the forms deleted with it (their data
    // went first), and the forms of the sets after it keep their performers under their new names.
    const std::vector<std::shared_ptr<Performer>> performers = AddPerformers(2);
    std::unique_ptr<PerformerGroup> second = GiveSecondSubset(2, performers);
    const auto standOnLines = [&]
    {
        for (int set = 1; set <= dls->GetNumberOfSets(); ++set)
            for (int subset = 0; subset < dls->GetDrillSetAt(set)->GetNumberOfSubsets(); ++subset)
            {
                if (!dls->GetSubset(set, subset)->GetForms().empty())
                    continue;
                auto line = AddLine(set, subset, 0, 0.0f, static_cast<float>(set), 2);
                auto group = GroupOf(performers);
                line->InsertGroup(group.get());
            }
    };
    standOnLines();
    ASSERT_EQ(performers[1]->GetFormName(2, 1), "Form 0 Set 2 Subset 1");
    ASSERT_EQ(performers[1]->GetFormName(3, 0), "Form 0 Set 3 Subset 0");
    history->ClearAll();

    struct Case
    {
        const char* name;
        int set;
        int subset;
    };
    for (const Case& c : {Case {"the last set", 3, 0}, Case {"the middle set", 2, 0}, Case {"subset 2A", 2, 1}})
    {
        SCOPED_TRACE(c.name);
        dls->SetCurrentSetAndSubset(c.set, c.subset, 0);
        zeq::test::LogCapture log;
        ASSERT_TRUE(SetCommands::DeleteSet());
        EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
        if (c.set == 2 && c.subset == 0)
        {
            // Set 3 is set 2 now, its form and its performers renamed with it.
            EXPECT_EQ(dls->GetSubset(2, 0)->GetForms().front()->GetName(), "Form 0 Set 2 Subset 0");
            EXPECT_EQ(performers[0]->GetFormName(2, 0), "Form 0 Set 2 Subset 0");
        }
        history->Undo();
        EXPECT_EQ(performers[1]->GetFormName(2, 1), "Form 0 Set 2 Subset 1");
        EXPECT_EQ(performers[0]->GetFormName(3, 0), "Form 0 Set 3 Subset 0");
        history->Redo();
        history->Undo();
        history->ClearAll();
        EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
        EXPECT_EQ(performers[0]->GetFormName(2, 0), "Form 0 Set 2 Subset 0");
        EXPECT_EQ(performers[1]->GetFormName(3, 0), "Form 0 Set 3 Subset 0");
    }
}

TEST_F(UndoDrill, UndoOfDeleteSetAndOfACutSetGivesBackSetTimesThatAreNotInForce)
{
    AddPerformers(1);
    const std::vector<int> times = {1000, 5000, 9000};
    dls->GetSetTimes().SetSetTimes(times);
    ASSERT_FALSE(dls->GetSetTimes().IsUsingMusicTempo());

    dls->SetCurrentSetAndCount(2, 0);
    ASSERT_TRUE(SetCommands::DeleteSet());
    EXPECT_EQ(dls->GetSetTimes().GetSetTimes(), (std::vector<int>{1000, 9000}));
    history->Undo();
    EXPECT_EQ(dls->GetSetTimes().GetSetTimes(), times);
    history->Redo();
    history->Undo();
    EXPECT_EQ(dls->GetSetTimes().GetSetTimes(), times);

    // Cutting a set makes no set time without music; merging it back took one away.
    const float tempo = dls->GetDrillSetAt(1)->GetTempo();
    dls->SetCurrentSetAndCount(1, 4);
    ASSERT_TRUE(SetCommands::AddSet());
    history->Undo();
    EXPECT_EQ(dls->GetSetTimes().GetSetTimes(), times);
    EXPECT_FLOAT_EQ(dls->GetDrillSetAt(1)->GetTempo(), tempo);
}

TEST_F(UndoDrill, AddSetLeavesNoPerformerOnAFormOfTheFirstSubsetItPushedOn)
{
    auto performers = AddPerformers(1);
    auto line = AddLine(2, 0, 0, 0.0f, 0.0f, 1);
    auto group = GroupOf(performers);
    line->InsertGroup(group.get());
    ASSERT_EQ(performers[0]->GetFormName(2, 0), "Form 0 Set 2 Subset 0");

    // The new set 2 takes the pushed set's first subset with its form.
    dls->SetCurrentSetAndCount(2, 0);
    ASSERT_TRUE(SetCommands::AddSet());
    ASSERT_EQ(dls->GetNumberOfSets(), 4);
    EXPECT_EQ(line->GetName(), "Form 0 Set 2 Subset 0");
    EXPECT_EQ(performers[0]->GetFormName(2, 0), "Form 0 Set 2 Subset 0");
    EXPECT_EQ(performers[0]->GetFormName(3, 0), "");

    history->Undo();
    ASSERT_EQ(dls->GetNumberOfSets(), 3);
    EXPECT_EQ(performers[0]->GetFormName(2, 0), "Form 0 Set 2 Subset 0");
}

TEST_F(UndoDrill, PrependSetInADrillOfOneSetLeavesNobodyOnAFormOfTheNewFirstSet)
{
    auto performers = AddPerformers(1);
    DrillFrame::DeleteSet(3, 0, true, true);
    DrillFrame::DeleteSet(2, 0, true, true);
    ASSERT_EQ(dls->GetNumberOfSets(), 1);
    auto line = AddLine(1, 0, 0, 0.0f, 0.0f, 1);
    auto group = GroupOf(performers);
    line->InsertGroup(group.get());

    dls->SetCurrentSetAndCount(1, 0);
    ASSERT_TRUE(SetCommands::PrependSet());
    ASSERT_EQ(performers[0]->GetNumberOfSets(), 2);
    EXPECT_EQ(line->GetName(), "Form 0 Set 2 Subset 0");
    EXPECT_EQ(performers[0]->GetFormName(1, 0), "");
    EXPECT_EQ(performers[0]->GetFormName(2, 0), "Form 0 Set 2 Subset 0");

    history->Undo();
    ASSERT_EQ(performers[0]->GetNumberOfSets(), 1);
    EXPECT_EQ(performers[0]->GetFormName(1, 0), "Form 0 Set 1 Subset 0");
}

TEST_F(UndoDrill, DeletingTheLastSetDropsThePathsOfTheSubsetsTheSetBeforeLoses)
{
    auto performers = AddPerformers(1);
    auto group = GiveSecondSubset(2, performers);
    performers[0]->SetPositionFromVector(VECTOR3(5, 5, 0), 2, 1);
    ASSERT_TRUE(performers[0]->GetSetData(2)->GetMotionControl()->FindSubset(1, nullptr));

    dls->SetCurrentSetAndCount(3, 0);
    ASSERT_TRUE(SetCommands::DeleteSet());
    ASSERT_EQ(dls->GetDrillSetAt(2)->GetNumberOfSubsets(), 1);
    EXPECT_FALSE(performers[0]->HasSubset(2, 1));
    EXPECT_FALSE(performers[0]->GetSetData(2)->GetMotionControl()->FindSubset(1, nullptr));

    history->Undo();
    ASSERT_EQ(dls->GetDrillSetAt(2)->GetNumberOfSubsets(), 2);
    EXPECT_TRUE(performers[0]->GetSetData(2)->GetMotionControl()->FindSubset(1, nullptr));
    EXPECT_EQ(At(performers[0], 2, 1), VECTOR3(5, 5, 0));
}

TEST_F(UndoDrill, TheOnlySetLeftHoldsAtItsOwnDot)
{
    auto performers = AddPerformers(1);
    performers[0]->SetPositionFromVector(VECTOR3(2, 3, 0), 1, 0);
    performers[0]->SetPositionFromVector(VECTOR3(6, 7, 0), 2, 0);
    DrillFrame::DeleteSet(3, 0, true, true);
    DrillFrame::DeleteSet(2, 0, true, true);
    ASSERT_EQ(performers[0]->GetNumberOfSets(), 1);
    VECTOR3 end;
    performers[0]->GetSetData(1)->GetMotionControl()->GetPointAtPercent(end, 1.0f);
    EXPECT_EQ(end, VECTOR3(2, 3, 0));
}

TEST_F(UndoDrill, AFormLabelsItsPerformersInItsOwnSetWhateverSetIsCurrent)
{
    auto performers = AddPerformers(1);
    auto line = AddLine(2, 0, 0, 0.0f, 0.0f, 1);
    auto group = GroupOf(performers);
    line->InsertGroup(group.get());
    performers[0]->SetLabel(VECTOR2(0.6f, -0.8f), 50.0f, 3, 0);

    // An undo step copies a subset's forms while another set is current.
    dls->SetCurrentSetAndCount(3, 0);
    std::shared_ptr<Form> copy = line->Clone();
    copy->AdjustPerformerLabels(true);
    EXPECT_EQ(performers[0]->GetLabelDirection(3, 0), VECTOR2(0.6f, -0.8f));
    EXPECT_FLOAT_EQ(performers[0]->GetLabelLength(3, 0), 50.0f);
    EXPECT_FLOAT_EQ(performers[0]->GetLabelLength(2, 0), 30.0f);
    copy->RemoveAllPerformers(false);
}

TEST_F(UndoDrill, SubsetChangeSwapsPropertiesAndRevertRecordsOnlyTheEndWhenStartIsEnd)
{
    dls->GetSubset(2, 0)->SetNotes(wxS("before"));
    UASubsetChange change(dls->GetSubset(2, 0), 2, 0);
    dls->GetSubset(2, 0)->SetNotes(wxS("after"));
    change.HandleUndo();
    EXPECT_EQ(dls->GetSubset(2, 0)->GetNotes(), wxS("before"));
    change.HandleUndo();
    EXPECT_EQ(dls->GetSubset(2, 0)->GetNotes(), wxS("after"));

    auto performers = AddPerformers(2);
    auto group = GroupOf(performers);
    UARevert same(DrillLocation(2, 0, 0), DrillLocation(2, 0, 0), group.get(), true);
    EXPECT_EQ(same.GetRecordedSubsets(), 1);
    UARevert walk(DrillLocation(1, 0, 0), DrillLocation(3, 0, 0), group.get(), true);
    EXPECT_EQ(walk.GetRecordedSubsets(), 2);
}

// Undo of a step that adds or removes a set goes back to the set that was current before the step,
// and redo to the set the step made current, wherever the user went in between.
TEST_F(UndoDrill, UndoAndRedoOfASetAddedOrRemovedGoToTheSetsCurrentBeforeAndAfterTheStep)
{
    AddPerformers(2);
    struct Case
    {
        const char* what;
        int set;
        int count;
        std::function<bool()> command;
    };
    const std::vector<Case> cases = {
        {"Prepend at the last set", 3, 0, [] { return SetCommands::PrependSet(); }},
        {"Add at set 1", 1, 0, [] { return SetCommands::AddSet(); }},
        {"Add at set 2", 2, 0, [] { return SetCommands::AddSet(); }},
        {"Add at the last set", 3, 0, [] { return SetCommands::AddSet(); }},
        {"Add at count 4 of set 2", 2, 4, [] { return SetCommands::AddSet(); }},
        {"Delete at set 2", 2, 0, [] { return SetCommands::DeleteSet(); }},
        {"Delete at the last set", 3, 0, [] { return SetCommands::DeleteSet(); }},
    };
    for (const Case& step : cases)
    {
        SCOPED_TRACE(step.what);
        dls->SetCurrentSetAndCount(step.set, step.count);
        ASSERT_TRUE(step.command());
        const int after = dls->GetCurrentSet();
        // Elsewhere in the drill before the undo, and before the redo.
        dls->SetCurrentSetAndCount(dls->GetNumberOfSets() == after ? 1 : dls->GetNumberOfSets(), 0);
        history->Undo();
        EXPECT_EQ(dls->GetCurrentSet(), step.set);
        dls->SetCurrentSetAndCount(dls->GetNumberOfSets() == after ? 1 : dls->GetNumberOfSets(), 0);
        history->Redo();
        EXPECT_EQ(dls->GetCurrentSet(), after);
        history->Undo();
        ASSERT_EQ(dls->GetNumberOfSets(), 3);
        history->ClearAll();
    }
}

// A drill holding every kind of record a performer keeps per set, saved as a .drl file would be:
// count events at set 1's count 0 and at later counts, forms with performers on their dots, a
// subset, subset and named groups and a prop.
class SetStructureUndo : public ::testing::Test, public document_test::DocumentFixture
{
protected:
    void SetUp() override
    {
        dls = zeq::test::ResetSetList({8, 12, 8, 16});
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->ClearAll();
        for (int i = 0; i < 6; ++i)
        {
            performers.push_back(roster->CreatePerformer(static_cast<float>(i), 0.0f, wxS("James")));
            for (int set = 1; set <= 4; ++set)
                performers.back()->SetPositionFromVector(
                    VECTOR3(static_cast<float>(i) - set, 1.5f * static_cast<float>(set), 0.0f), set, 0);
        }
        ASSERT_TRUE(DrillSetListSingleton::InsertSubsetAt(2, 0, 6));
        performers[0]->AddCountEvent(1, 0, CEAngleLowerBody(45.0f).Clone());
        performers[0]->AddCountEvent(1, 4, CEAngleUpperBody(90.0f).Clone());
        performers[1]->AddCountEvent(2, 3, CEAngleUpperBody(30.0f).Clone());
        performers[2]->AddCountEvent(3, 0, CEAngleLowerBody(180.0f).Clone());
        performers[3]->AddCountEvent(4, 5, CEAngleUpperBody(270.0f).Clone());
        std::vector<std::shared_ptr<Form>> forms = zeq::test::MakeForms();
        PlaceOnForm(1, forms[2], {0, 1, 2});
        PlaceOnForm(3, forms[3], {3, 4});
        PerformerGroup front(std::string(), false, true);
        for (int i : {1, 3, 5})
            front.AddMember(performers[static_cast<size_t>(i)]);
        ASSERT_TRUE(dls->GetSubset(2, 1)->GetPerformerGroups().CopyGroup(&front, "Front"));
        ASSERT_TRUE(roster->GetPerformerGroups().CopyGroup(&front, "Brass"));
        auto* prop = new Prop();
        prop->SetAngle(30.0f);
        performers[5]->SetProp(prop);
        dls->SetCurrentSetAndCount(1, 0);
        UndoSingleton::Instance()->ClearAll();
    }

    void TearDown() override
    {
        UndoSingleton::Instance()->ClearAll();
        PerformerListSingleton::Instance()->ClearAll();
        DrillSetListSingleton::Instance()->ClearSetList();
    }

    // The drill built anew, as the test started with it (its performers with the same ids).
    void Rebuild()
    {
        TearDown();
        performers.clear();
        PerformerListSingleton::DestroyInstance();
        SetUp();
    }

    // The performers of the indices stand on the form's dots in the set.
    void PlaceOnForm(int set, const std::shared_ptr<Form>& form, const std::vector<int>& indices)
    {
        dls->SetCurrentSetAndSubset(set, 0, 0);
        form->SetName("Form 1 Set " + std::to_string(set) + " Subset 0");
        form->SetNotifyPerformerOnDelete(true);
        dls->GetDrillSetAt(set)->AddForm(form, false);
        form->RebuildGeometry();
        PerformerGroup group(std::string(), false, true);
        for (int i : indices)
            group.AddMember(performers[static_cast<size_t>(i)]);
        std::vector<PerformerRef> members = group.GetMembers();
        PerformerListSingleton::Instance()->DetachFromForms(members, set, 0);
        form->InsertGroup(&group);
    }

    std::string Saved() { return document_test::SavedArchive(document); }
    // The archive a save writes with nobody selected (the selection is no part of the drill).
    std::string ArchiveWithoutSelection()
    {
        PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
        std::vector<PerformerRef> members;
        if (selection)
            members = selection->GetMembers();
        if (selection)
            selection->Clear();
        const std::string archive = Saved();
        for (const PerformerRef& member : members)
            selection->AddMember(member.performer);
        return archive;
    }

    DrillSetListSingleton* dls = nullptr;
    std::vector<std::shared_ptr<Performer>> performers;
};

// Undo gives back the drill as it was saved before the edit, every record of it, and redo the drill
// after it: Delete at the first, a middle and the last set, Add at the first, a middle and the last.
TEST_F(SetStructureUndo, AddingOrDeletingAnySetUndoesToTheSameSavedDrill)
{
    struct Case
    {
        const char* what;
        int set;
        bool add;
    };
    for (const Case& edit :
         {Case{"Delete at set 1", 1, false}, Case{"Delete at set 2", 2, false},
          Case{"Delete at set 3", 3, false}, Case{"Delete at the last set", 4, false},
          Case{"Add at set 1", 1, true}, Case{"Add at set 3", 3, true}, Case{"Add at the last set", 4, true}})
    {
        SCOPED_TRACE(edit.what);
        UndoSingleton* history = UndoSingleton::Instance();
        const std::string before = Saved();
        dls->SetCurrentSetAndCount(edit.set, 0);
        ASSERT_TRUE(edit.add ? SetCommands::AddSet() : SetCommands::DeleteSet());
        const std::string after = Saved();
        ASSERT_NE(after, before);
        history->Undo();
        EXPECT_TRUE(document_test::SameDrill(before, Saved()));
        history->Redo();
        EXPECT_TRUE(document_test::SameDrill(after, Saved()));
        history->Undo();
        EXPECT_TRUE(document_test::SameDrill(before, Saved()));
        history->ClearAll();
    }
}

// An edit that records no undo step of its own, made to a set after a step and before its undo:
// the step multiplier and a start subhold of Performance Detail, a label turned and stretched with
// the label tool, and the instrument and base uniform of the Performer Editor (which rewrite the
// drill's start events and the state every set starts in). Each is made to the performer at the
// index, in subset 0 of the set.
struct EditSinceStep
{
    const char* what;
    std::function<void(Performer&, int set)> make;
};

const std::vector<EditSinceStep>& EditsSinceStep()
{
    static const std::vector<EditSinceStep> edits = {
        {"step multiplier", [](Performer& p, int set) { p.SetStepMultiplier(set, 0, 1.5f); }},
        {"start subhold", [](Performer& p, int set) { p.SetStartSubholdCounts(set, 0, 2); }},
        {"label",
         [](Performer& p, int set)
         {
             p.SetLabelDirection(VECTOR2(0.6f, -0.8f), set, 0);
             p.SetLabelLength(55.0f, set, 0);
         }},
        // The form the performer stands on in the set (if any) places its performers' labels.
        {"labels placed by a form",
         [](Performer& p, int set)
         {
             DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
             const std::string name = p.GetSetData(set)->GetFormName(0);
             if (Subset* subset = sets->GetSubset(set, 0))
                 for (const std::shared_ptr<Form>& form : subset->GetForms())
                     if (form && form->GetName() == name)
                     {
                         form->SetLabelSide(false);
                         form->AdjustPerformerLabels(true);
                     }
         }},
        {"instrument", [](Performer& p, int) { p.SetInstrument(wxS("Tuba")); }},
        {"base uniform", [](Performer& p, int) { p.SetBaseUniform(wxS("Red")); }},
    };
    return edits;
}

// A set-structure command at a location, and a set beside the change as numbered after the step
// and before it.
struct StructureCase
{
    const char* what;
    int set;
    int count;
    std::function<bool()> run;
    int neighbourAfter;
    int neighbourBefore;
};

// Every set-structure command, each at a place that shows it.
const std::vector<StructureCase>& StructureCases()
{
    const auto deleteSet = [] { return SetCommands::DeleteSet(); };
    const auto addSet = [] { return SetCommands::AddSet(); };
    static const std::vector<StructureCase> cases = {
        {"Delete at set 1", 1, 0, deleteSet, 1, 2},
        {"Delete at set 3, the set before", 3, 0, deleteSet, 2, 2},
        {"Delete at set 3, the set after", 3, 0, deleteSet, 3, 4},
        {"Delete at the last set", 4, 0, deleteSet, 3, 3},
        {"Add at set 1", 1, 0, addSet, 2, 1},
        {"Add at set 3, the set before", 3, 0, addSet, 2, 2},
        {"Add at set 3, the set pushed on", 3, 0, addSet, 4, 3},
        {"Add after the last set", 4, 0, addSet, 4, 4},
        {"Add at a count, the first half", 3, 4, addSet, 3, 3},
        {"Add at a count, the set after", 3, 4, addSet, 5, 4},
        {"Prepend", 2, 0, [] { return SetCommands::PrependSet(); }, 2, 1},
        {"Convert Set to Subset, the set before", 3, 0, [] { return SetCommands::ConvertSetToSubset(); }, 2, 2},
        {"Convert Set to Subset, the set after", 3, 0, [] { return SetCommands::ConvertSetToSubset(); }, 3, 4},
        {"Convert Subset to Set, the set split", 2, 6, [] { return SetCommands::ConvertSubsetToSet(); }, 2, 2},
        {"Convert Subset to Set, the set after", 2, 6, [] { return SetCommands::ConvertSubsetToSet(); }, 4, 3},
        {"Delete inside a subset", 2, 8, deleteSet, 3, 3},
        {"Insert Subset", 3, 4, [] { return SetCommands::InsertSubset(); }, 4, 4},
    };
    return cases;
}

// Undo takes back what its step changed and nothing more: an edit made since the step to a set
// beside it is still there after the undo (the drill equals the one with only that edit made) and
// after the redo (the drill is as it was before the undo).
TEST_F(SetStructureUndo, AnEditMadeSinceAStepToASetBesideItSurvivesItsUndoAndRedo)
{
    const std::vector<StructureCase>& cases = StructureCases();
    UndoSingleton* history = UndoSingleton::Instance();
    for (const StructureCase& step : cases)
        for (const EditSinceStep& edit : EditsSinceStep())
        {
            SCOPED_TRACE(std::string(step.what) + ", " + edit.what);
            // The drill with only the edit made.
            Rebuild();
            edit.make(*performers[1], step.neighbourBefore);
            const std::string editOnly = Saved();

            Rebuild();
            const std::string untouched = Saved();
            dls->SetCurrentSetAndCount(step.set, step.count);
            ASSERT_TRUE(step.run());
            const std::string stepOnly = Saved();
            edit.make(*performers[1], step.neighbourAfter);
            const std::string stepThenEdit = Saved();
            // An edit that finds nothing to change after the step (the form it would place labels
            // by went with the set's first subset) leaves the drill as it was.
            const std::string& expected = stepThenEdit == stepOnly ? untouched : editOnly;
            history->Undo();
            EXPECT_TRUE(document_test::SameDrill(expected, Saved())) << "after the undo";
            history->Redo();
            EXPECT_TRUE(document_test::SameDrill(stepThenEdit, Saved())) << "after the redo";
            history->Undo();
            EXPECT_TRUE(document_test::SameDrill(expected, Saved())) << "after the second undo";
        }
}

// Performers added since a step (a bull-pen row, as the new-performers tool makes it) or deleted
// since it stay added or deleted through its undo and redo: the drill after the undo equals the
// one with only that change made, and after the redo the one with the step and the change.
TEST_F(SetStructureUndo, PerformersAddedOrDeletedSinceAStepStayThroughItsUndoAndRedo)
{
    // Each made in the set beside the step (numbered as the drill it is made on numbers it).
    struct RosterChange
    {
        const char* what;
        std::function<void(int set)> make;
    };
    const auto addRow = []
    {
        DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        PerformerGroup section("section");
        std::vector<std::shared_ptr<Performer>> added;
        for (int i = 0; i < 2; ++i)
            if (std::shared_ptr<Performer> made = roster->CreatePerformer(static_cast<float>(i), 0.0f, wxS("James")))
            {
                made->SetInstrument(wxS("Tuba"));
                section.AddMember(made);
                added.push_back(made);
            }
        DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen()->InsertGroup(&section);
        return added;
    };
    const std::vector<RosterChange> changes = {
        {"a row added", [addRow](int) { addRow(); }},
        {"a row added, its step multiplier set beside the step",
         [addRow](int set)
         {
             for (const std::shared_ptr<Performer>& made : addRow())
                 made->SetStepMultiplier(set, 0, 1.5f);
         }},
        {"a performer deleted",
         [this](int)
         {
             PerformerListSingleton* roster = PerformerListSingleton::Instance();
             roster->ClearSelection();
             ASSERT_TRUE(roster->AddToSelection(performers[1]->GetName(), false));
             roster->DeleteSelectedPerformers();
         }},
    };
    UndoSingleton* history = UndoSingleton::Instance();
    for (const StructureCase& step : StructureCases())
        for (const RosterChange& change : changes)
        {
            // Added after the set was merged into the one before it, the performers have one motion
            // through both: a step multiplier set there is theirs in both when the undo parts them.
            if (std::string(step.what) == "Convert Set to Subset, the set before" && &change == &changes[1])
                continue;
            SCOPED_TRACE(std::string(step.what) + ", " + change.what);
            Rebuild();
            change.make(step.neighbourBefore);
            const std::string changeOnly = Saved();

            Rebuild();
            dls->SetCurrentSetAndCount(step.set, step.count);
            ASSERT_TRUE(step.run());
            change.make(step.neighbourAfter);
            const std::string stepThenChange = Saved();
            // A performer deleted since the step is one the step's records no longer find: they
            // pass over it without a word.
            zeq::test::LogCapture log;
            history->Undo();
            EXPECT_TRUE(document_test::SameDrill(changeOnly, Saved())) << "after the undo";
            history->Redo();
            EXPECT_TRUE(document_test::SameDrill(stepThenChange, Saved())) << "after the redo";
            history->Undo();
            EXPECT_TRUE(document_test::SameDrill(changeOnly, Saved())) << "after the second undo";
            EXPECT_EQ(log.Count(wxLOG_Error) + log.Count(wxLOG_Warning), 0) << log.Text();
        }
}

// A drill read from a file can end in a set of two subsets (the commands keep a last set to one):
// deleting it or adding a set after it, and undoing, gives it back whole (with the subsets of the
// set before it).
TEST_F(SetStructureUndo, ALastSetOfTwoSubsetsComesBackWhole)
{
    struct Step
    {
        const char* what;
        int count;
        bool (*run)();
    };
    const Step steps[] = {
        {"Delete Set", 0, &SetCommands::DeleteSet},
        {"Add Set after it", 0, &SetCommands::AddSet},
        // The last set is shown at its count 0 alone: Add Set adds after it here too.
        {"Add Set at a count of it", 10, &SetCommands::AddSet},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        Rebuild();
        ASSERT_TRUE(DrillSetListSingleton::InsertSubsetAt(3, 0, 6));
        ASSERT_TRUE(DrillSetListSingleton::InsertSubsetAt(4, 0, 6));
        dls->GetSubset(4, 1)->SetNotes(wxS("second half of the last set"));
        PerformerGroup back(std::string(), false, true);
        for (int i : {0, 2, 4})
            back.AddMember(performers[static_cast<size_t>(i)]);
        PerformerListSingleton::Instance()->AddGroupToSubset(4, 1, 6, &back);
        performers[2]->SetPositionFromVector(VECTOR3(3.0f, 4.0f, 0.0f), 4, 1);
        UndoSingleton::Instance()->ClearAll();
        const std::string before = Saved();

        dls->SetCurrentSetAndCount(4, step.count);
        ASSERT_TRUE(step.run());
        const std::string after = Saved();
        UndoSingleton* history = UndoSingleton::Instance();
        history->Undo();
        EXPECT_EQ(dls->GetDrillSetAt(4)->GetNumberOfSubsets(), 2);
        if (dls->GetDrillSetAt(4)->GetNumberOfSubsets() == 2)
        {
            EXPECT_EQ(dls->GetSetCountForSubset(4, 1, 0), 6);
            EXPECT_EQ(dls->GetSubset(4, 1)->GetNotes(), wxS("second half of the last set"));
        }
        EXPECT_TRUE(document_test::SameDrill(before, Saved()));
        history->Redo();
        EXPECT_TRUE(document_test::SameDrill(after, Saved()));
        history->Undo();
        EXPECT_TRUE(document_test::SameDrill(before, Saved()));
    }
}

// A hold set in Performance Detail, then the set cut at the count the hold starts at: every
// performer's path in every set still fills the set's counts with motions of at least one count
// (reading the drill drops a motion of no counts).
TEST_F(SetStructureUndo, ACutWhereAHoldStartsLeavesNoMotionOfNoCounts)
{
    // Set 1 (8 counts): 3 counts of motion, then a hold of 5; the set is cut at count 3.
    performers[1]->SetEndSubholdCounts(1, 0, 5);
    dls->SetCurrentSetAndCount(1, 3);
    ASSERT_TRUE(SetCommands::AddSet());
    ASSERT_EQ(dls->GetCountsForSet(1), 3);
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        for (int set = 1; set <= dls->GetNumberOfSets(); ++set)
        {
            int total = 0;
            for (const auto& motion : performer->GetSetData(set)->GetMotionControl()->GetMotionObjects())
            {
                EXPECT_GT(motion->GetCounts(), 0) << performer->GetName() << " in set " << set;
                total += motion->GetCounts();
            }
            EXPECT_EQ(total, dls->GetCountsForSet(set)) << performer->GetName() << " in set " << set;
        }
}

// A switch from set 2's second subset gives the switched performers that subset; a hold set in it
// since goes with it when the switch is undone, and the performers are out of the subset again.
TEST_F(SetStructureUndo, UndoOfASwitchTakesAwayTheSubsetItGaveWithAHoldSetInItSince)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    ASSERT_FALSE(performers[2]->HasSubset(2, 1));
    const std::string before = Saved();
    for (int i : {2, 4})
        ASSERT_TRUE(roster->AddToSelection(performers[static_cast<size_t>(i)]->GroupableObject::GetName(), false));
    dls->SetCurrentSetAndSubset(2, 1, 0);
    PerformerGroup* selection = roster->GetSelection(false);
    auto* action = new UASwitchPerformers(dls->GetCurrentLocation(), DrillLocation(2, 0, 0), selection, 1);
    UndoSingleton::Instance()->AddUndo(action);
    roster->SwitchPerformers(selection, 1, 2, 0);
    action->StepDone();
    ASSERT_TRUE(performers[2]->HasSubset(2, 1));
    performers[2]->SetEndSubholdCounts(2, 1, 2);

    UndoSingleton::Instance()->Undo();
    EXPECT_FALSE(performers[2]->HasSubset(2, 1));
    EXPECT_FALSE(performers[4]->HasSubset(2, 1));
    roster->ClearSelection();
    EXPECT_TRUE(document_test::SameDrill(before, Saved()));
}

// A switch of performers standing on a form with a third, who is deleted since: the undo puts the
// switched ones back on their dots and names the deleted one on none.
TEST_F(SetStructureUndo, UndoOfASwitchLeavesAPerformerDeletedSinceOffTheFormsDots)
{
    // Both drills are built anew, so that their performers have the same ids.
    Rebuild();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // The roster is looked up each time: a rebuild makes a new one.
    const auto deleteThird = [this]
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->ClearSelection();
        ASSERT_TRUE(roster->AddToSelection(performers[2]->GroupableObject::GetName(), false));
        roster->DeleteSelectedPerformers();
    };
    deleteThird();
    const std::string deletedOnly = Saved();

    Rebuild();
    roster = PerformerListSingleton::Instance();
    for (int i : {0, 1})
        ASSERT_TRUE(roster->AddToSelection(performers[static_cast<size_t>(i)]->GroupableObject::GetName(), false));
    dls->SetCurrentSetAndSubset(1, 0, 0);
    PerformerGroup* selection = roster->GetSelection(false);
    auto* action = new UASwitchPerformers(dls->GetCurrentLocation(), DrillLocation(3, 0, 0), selection, 1);
    UndoSingleton::Instance()->AddUndo(action);
    roster->SwitchPerformers(selection, 1, 3, 0);
    action->StepDone();
    deleteThird();

    UndoSingleton::Instance()->Undo();
    roster->ClearSelection();
    EXPECT_TRUE(document_test::SameDrill(deletedOnly, Saved()));
}

// A performer on a form switched with one in the bull pen, the switch undone and the one from the
// form deleted: the redo gives the form's dot to the other and leaves no empty row in the pen.
TEST_F(SetStructureUndo, UndoAndRedoOfASwitchSeatTheBullPenRightAfterOneOfItsPerformersWasDeleted)
{
    const auto prepare = [this]
    {
        Rebuild();
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        dls->SetCurrentSetAndCount(1, 0);
        PerformerGroup row("row");
        row.AddMember(roster->CreatePerformer(0.0f, 0.0f, wxS("James")));
        dls->GetFieldGeometry().GetBullPen()->InsertGroup(&row);
        UndoSingleton::Instance()->ClearAll();
        return row.GetPerformerAt(0);
    };
    const auto switchWith = [this](const std::shared_ptr<Performer>& benched)
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->ClearSelection();
        ASSERT_TRUE(roster->AddToSelection(performers[0]->GroupableObject::GetName(), false));
        ASSERT_TRUE(roster->AddToSelection(benched->GroupableObject::GetName(), false));
        dls->SetCurrentSetAndSubset(1, 0, 0);
        PerformerGroup* selection = roster->GetSelection(false);
        auto* action = new UASwitchPerformers(dls->GetCurrentLocation(), DrillLocation(1, 0, 0), selection, 1);
        UndoSingleton::Instance()->AddUndo(action);
        roster->SwitchPerformers(selection, 1, 1, 0);
        action->StepDone();
        roster->ClearSelection();
    };
    const auto deleteFirst = [this]
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->ClearSelection();
        ASSERT_TRUE(roster->AddToSelection(performers[0]->GroupableObject::GetName(), false));
        roster->DeleteSelectedPerformers();
    };
    switchWith(prepare());
    deleteFirst();
    const std::string expected = Saved();

    switchWith(prepare());
    UndoSingleton::Instance()->Undo();
    deleteFirst();
    UndoSingleton::Instance()->Redo();
    EXPECT_TRUE(dls->GetFieldGeometry().GetBullPen()->GetRows().empty());
    EXPECT_TRUE(document_test::SameDrill(expected, Saved()));

    // Deleted after the switch, the performer it seated in the pen empties the row; the undo makes
    // the row again for the one who sat there.
    prepare();
    deleteFirst();
    const std::string deletedOnly = Saved();
    switchWith(prepare());
    deleteFirst();
    ASSERT_TRUE(dls->GetFieldGeometry().GetBullPen()->GetRows().empty());
    UndoSingleton::Instance()->Undo();
    EXPECT_EQ(dls->GetFieldGeometry().GetBullPen()->GetRows().size(), 1u);
    EXPECT_TRUE(document_test::SameDrill(deletedOnly, Saved()));
}

// Deleting set 2 takes its subset's group "Front" from performers 1, 3 and 5; its undo gives the
// group back and the names their order, also to performers selected or deselected in between
// (the selection is a group name too).
TEST_F(SetStructureUndo, GroupNamesComeBackInOrderWhateverWasSelectedSince)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    ASSERT_TRUE(roster->AddToSelection(performers[3]->GetName(), true));
    ASSERT_EQ(performers[1]->GetGroupNames(), (std::vector<std::string> {"Front", "Brass"}));

    dls->SetCurrentSetAndCount(2, 0);
    ASSERT_TRUE(SetCommands::DeleteSet());
    ASSERT_TRUE(roster->AddToSelection(performers[1]->GetName(), true));
    UndoSingleton::Instance()->Undo();

    EXPECT_EQ(performers[1]->GetGroupNames(), (std::vector<std::string> {"Front", "Brass", "SELECTION"}));
    EXPECT_EQ(performers[3]->GetGroupNames(), (std::vector<std::string> {"Front", "Brass"}));
}

// The same for steps that keep performers' records of one set: a path bent by the paths tool, a
// move of the selection (in a subset the movers lack, which gives it to them), and Remove from
// Subset, and a switch. An edit made since to the movers' records of the set (their label, their
// step multiplier, a subhold) stays through undo and redo.
TEST_F(SetStructureUndo, APathEditMoveOrRemovalFromASubsetKeepsAnEditMadeSince)
{
    struct Step
    {
        const char* what;
        int set;
        int count;
        std::function<void()> run;
    };
    // Each case rebuilds the drill with a roster of its own: the roster is looked up as it runs.
    const auto move = []
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        UndoAction* action = roster->RecordSelectionForUndo();
        ASSERT_NE(action, nullptr);
        roster->MoveSelection(VECTOR3(0.375f, 0.1875f, 0.0f));
        action->StepDone();
    };
    // The paths tool bends performer 1's path through set 3.
    const auto bendPath = [this]
    {
        PerformerGroup one(std::string(), false, true);
        one.AddMember(performers[1]);
        auto* action = new UAChangePath(3, 0, &one);
        UndoSingleton::Instance()->AddUndo(action);
        auto bezier = std::dynamic_pointer_cast<MOBezier>(
            performers[1]->GetSetData(3)->GetMotionControl()->GetMotionObjects().front());
        ASSERT_NE(bezier, nullptr);
        bezier->GetBezier()->AddNode(VECTOR3(2.0f, 7.0f, 0.0f));
        bezier->GetBezier()->SetAllSegmentTypes(3);
        bezier->Recalculate();
        action->StepDone();
    };
    // The selected performers 1 and 2 exchange places in set 3 (their paths into and out of it).
    const auto switchPlaces = []
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        PerformerGroup* selection = roster->GetSelection(false);
        auto* action = new UASwitchPerformers(sets->GetCurrentLocation(), DrillLocation(3, 0, 0), selection, 1);
        UndoSingleton::Instance()->AddUndo(action);
        roster->SwitchPerformers(selection, 1, 3, 0);
        action->StepDone();
    };
    const std::vector<Step> steps = {
        {"a path edit", 3, 0, bendPath},
        // A hold set since stands where the path given back starts.
        {"a switch", 3, 0, switchPlaces},
        {"a move in subset 0", 3, 0, move},
        {"a move that gives a subset", 2, 6, move},
        {"Remove from Subset", 2, 6, [] { ASSERT_TRUE(SetCommands::RemoveSelectionFromSubset()); }},
    };
    const std::vector<EditSinceStep> edits = {EditsSinceStep()[0], EditsSinceStep()[1], EditsSinceStep()[2]};
    UndoSingleton* history = UndoSingleton::Instance();
    for (const Step& step : steps)
        for (const EditSinceStep& edit : edits)
        {
            SCOPED_TRACE(std::string(step.what) + ", " + edit.what);
            const auto prepare = [&]
            {
                Rebuild();
                PerformerListSingleton* roster = PerformerListSingleton::Instance();
                // Performers 1 and 3 stand in subset 1 of set 2 (Remove from Subset takes them
                // out of it); 1 and 2 are selected.
                PerformerGroup front(std::string(), false, true);
                front.AddMember(performers[1]);
                front.AddMember(performers[3]);
                roster->AddGroupToSubset(2, 1, 6, &front);
                ASSERT_TRUE(roster->AddToSelection(performers[1]->GetName(), true));
                ASSERT_TRUE(roster->AddToSelection(performers[2]->GetName(), false));
                history->ClearAll();
            };
            prepare();
            edit.make(*performers[1], step.set);
            const std::string editOnly = ArchiveWithoutSelection();

            prepare();
            dls->SetCurrentSetAndCount(step.set, step.count);
            step.run();
            edit.make(*performers[1], step.set);
            const std::string stepThenEdit = ArchiveWithoutSelection();
            history->Undo();
            EXPECT_TRUE(document_test::SameDrill(editOnly, ArchiveWithoutSelection())) << "after the undo";
            history->Redo();
            EXPECT_TRUE(document_test::SameDrill(stepThenEdit, ArchiveWithoutSelection())) << "after the redo";
        }
}
// Insert Subset before a subset, or Delete in a subset before it, renumbers it: an edit made on it
// since (as EditsSinceStep makes them) stays on it through the undo and the redo.
TEST_F(SetStructureUndo, AnEditMadeSinceOnASubsetAStepRenumberedSurvivesItsUndoAndRedo)
{
    struct Step
    {
        const char* what;
        int count;
        bool (*run)();
        // The subset at count 9 after the step.
        int after;
    };
    const Step steps[] = {{"Insert Subset at count 3", 3, &SetCommands::InsertSubset, 3},
                          {"Delete in the subset at count 6", 7, &SetCommands::DeleteSet, 1}};
    for (const Step& step : steps)
        for (const EditSinceStep& edit : {EditsSinceStep()[0], EditsSinceStep()[1], EditsSinceStep()[2]})
        {
            SCOPED_TRACE(std::string(step.what) + ", " + edit.what);
            // Set 2 has subsets at counts 0, 6 and 9; the edit is made on the one at 9.
            const auto make = [&edit, this](int subset)
            {
                Performer& p = *performers[1];
                if (std::string(edit.what) == "step multiplier")
                    p.SetStepMultiplier(2, subset, 1.5f);
                else if (std::string(edit.what) == "start subhold")
                    p.SetStartSubholdCounts(2, subset, 2);
                else
                {
                    p.SetLabelDirection(VECTOR2(0.6f, -0.8f), 2, subset);
                    p.SetLabelLength(55.0f, 2, subset);
                }
            };
            // Performers 1 and 3 stand in set 2's subsets at counts 6 and 9.
            const auto prepare = [this]
            {
                Rebuild();
                ASSERT_TRUE(DrillSetListSingleton::InsertSubsetAt(2, 1, 9));
                PerformerGroup front(std::string(), false, true);
                front.AddMember(performers[1]);
                front.AddMember(performers[3]);
                PerformerListSingleton::Instance()->AddGroupToSubset(2, 1, 6, &front);
                PerformerListSingleton::Instance()->AddGroupToSubset(2, 2, 9, &front);
                UndoSingleton::Instance()->ClearAll();
            };
            prepare();
            make(2);
            const std::string editOnly = Saved();
            prepare();
            ASSERT_NE(editOnly, Saved());

            dls->SetCurrentSetAndCount(2, step.count);
            ASSERT_TRUE(step.run());
            ASSERT_EQ(dls->GetSetCountForSubset(2, step.after, 0), 9);
            make(step.after);
            const std::string stepThenEdit = Saved();
            UndoSingleton::Instance()->Undo();
            EXPECT_TRUE(document_test::SameDrill(editOnly, Saved())) << "after the undo";
            UndoSingleton::Instance()->Redo();
            EXPECT_TRUE(document_test::SameDrill(stepThenEdit, Saved())) << "after the redo";
        }
}
} // namespace set_undo_test
