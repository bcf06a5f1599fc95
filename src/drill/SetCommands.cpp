/*
 * Carries out the editing commands for sets and subsets, each with a Can test that the command
 * checks before it changes anything. A command reads the current set, subset and count, creates an
 * undo action from them, changes the set list or the subset's members and then calls StepDone on
 * the action. Sets count from 1 and subsets from 0, where subset 0 is the start of the set itself.
 * Commands are refused while the drill plays.
 */
#include "drill/SetCommands.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/SetTimes.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "drill/DrillSet.h"
#include "drill/Subset.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UACreateSubset.h"
#include "undo/UADeleteSet.h"
#include "undo/UAInsertSetAtCount.h"
#include "undo/UAPrependSet.h"
#include "undo/UARemoveFromSubset.h"
#include "undo/UndoSingleton.h"

namespace
{
// Puts the action on the undo list and hands back the same pointer, so that the caller can report
// StepDone after its change. A pushed action is not deleted here; one that was never pushed has to
// be.
UndoAction* Push(UndoAction* action)
{
    UndoSingleton::Instance()->AddUndo(action);
    return action;
}

// The current subset (0-based) and the count within it; false while a load has emptied the set
// list.
bool CurrentSubset(int& subset, int& countInSubset)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    if (setList->GetNumberOfSets() < 1)
        return false;
    setList->GetCurrentSet(&subset);
    countInSubset = setList->GetCurrentCountInSubset();
    return true;
}
} // namespace

bool SetCommands::IsPlaying()
{
    return PerformerListSingleton::Instance()->IsPlaying();
}

bool SetCommands::CanAddSet()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    // At count 0 a whole set can be added; at a later count the set must be split, so the rules
    // for a new subset apply.
    return !IsPlaying() && setList->GetNumberOfSets() >= 1 && (setList->GetCurrentCount() == 0 || CanInsertSubset());
}

bool SetCommands::AddSet()
{
    if (!CanAddSet())
        return false;
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    int k = 0;
    const int s = setList->GetCurrentSet(&k);
    const int c = setList->GetCurrentCount();
    ZLOG_STATUS("DrillFrame::OnAddSet", "DrillFrame::OnAddSet current set=%i, subset=%i, count=%i", s, k, c);
    if (c == 0)
    {
        // Behind the last set the new one takes the next number, otherwise the current number: of
        // 5 sets, set 5 gives target 6 and set 3 gives target 3.
        const int target = s == setList->GetNumberOfSets() ? s + 1 : s;
        // UADeleteSet serves both directions: the fourth argument is true for a set being added
        // and false in DeleteSet for one being deleted.
        UndoAction* action = Push(new UADeleteSet(target, -1, 0, true, false));
        DrillSetListSingleton::AddSet(target);
        action->StepDone();
    }
    else
    {
        // Splitting inside a set takes two steps under one undo action: a subset is inserted at
        // the current count, then converted to a set. The action is pushed only once the insertion
        // has succeeded.
        auto* action = new UAInsertSetAtCount(s, k, c, true);
        if (!DrillSetListSingleton::InsertSubsetAt(s, k, c))
        {
            delete action;
            return false;
        }
        action->AddConversionStep();
        Push(action);
        setList->ConvertSubsetToSet(-1, -1);
        action->StepDone();
    }
    // Both branches end at the first count of the set after the one that was current.
    setList->SetCurrentSetAndCount(s + 1, 0);
    setList->RefreshTimeline();
    GetWindowServices().UpdateView();
    return true;
}

bool SetCommands::CanDeleteSet()
{
    // More than one set is required, so the last remaining set cannot be deleted.
    return !IsPlaying() && DrillSetListSingleton::Instance()->GetNumberOfSets() > 1 &&
           !GetWindowServices().IsToolBusy();
}

bool SetCommands::DeleteSet()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    // The conditions of CanDeleteSet are tested one by one here, so that the log tells which of
    // them refused the command.
    if (IsPlaying())
    {
        ZLOG_DEBUG("DrillFrame::OnDeleteSet", "DrillFrame::OnDeleteSet the drill plays");
        return false;
    }
    if (GetWindowServices().IsToolBusy())
    {
        ZLOG_DEBUG("DrillFrame::OnDeleteSet", "DrillFrame::OnDeleteSet the active tool is busy");
        return false;
    }
    if (setList->GetNumberOfSets() < 2)
    {
        ZLOG_DEBUG("DrillFrame::OnDeleteSet", "DrillFrame::OnDeleteSet only one set");
        return false;
    }
    // The tool closes before the undo action is recorded, so that a tool that will not close
    // leaves no action for a deletion that did not happen.
    if (!DrillSetListSingleton::CloseToolForDelete())
        return false;
    PromptBusyScope busy;
    int k = 0;
    const int s = setList->GetCurrentSet(&k);
    UndoAction* action = nullptr;
    if (k != 0)
    {
        // Undo makes the subset again from its first count, wherever in it the deletion was made.
        action = Push(new UACreateSubset(s, k, setList->GetSetCountForSubset(s, k, 0), false));
    }
    else
    {
        // The set's time and its number of counts are read before the deletion, while s still
        // names the set to be deleted.
        const int setTime = static_cast<int>(setList->GetTimelineModel().GetTimeOfCount(s, 1));
        action = Push(new UADeleteSet(s, setList->GetCountsForSet(s), setTime, false, true));
    }
    DrillSetListSingleton::DeleteSet(s, k, true, true);
    action->StepDone();
    return true;
}

// In a set of 16 counts with subsets starting at 0 and 8, counts 1 to 7 and 9 to 15 can be split;
// 0, 8 and 16 cannot.
bool SetCommands::CanInsertSubset()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    if (IsPlaying() || setList->GetNumberOfSets() < 1)
        return false;
    const int s = setList->GetCurrentSet();
    const int c = setList->GetCurrentCount();
    // A count that starts a subset (count 0 among them) has nothing before it to split off.
    return c > 0 && c < setList->GetCountsForSet(s) && !setList->IsSubsetStart(s, c);
}

bool SetCommands::InsertSubset()
{
    if (!CanInsertSubset())
        return false;
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    int k = 0;
    const int s = setList->GetCurrentSet(&k);
    const int c = setList->GetCurrentCount();
    // The action names the subset that the split will create, one after the current: splitting
    // subset 1 records subset 2. The last argument is true for an insertion and false for the
    // deletion in DeleteSet.
    auto* action = new UACreateSubset(s, k + 1, c, true);
    if (!DrillSetListSingleton::InsertSubsetAt(s, k, c))
    {
        // Nothing was changed and the undo list never received the action, so it is freed here.
        delete action;
        return false;
    }
    Push(action);
    action->StepDone();
    setList->RefreshTimeline();
    // The new subset, which starts at the current count, is the current one now.
    setList->ShowCurrentLocation();
    GetWindowServices().UpdateView();
    return true;
}

bool SetCommands::CanPrependSet()
{
    return !IsPlaying() && DrillSetListSingleton::Instance()->GetNumberOfSets() >= 1 &&
           !GetWindowServices().IsToolBusy();
}

bool SetCommands::PrependSet()
{
    WindowServices& windows = GetWindowServices();
    if (!CanPrependSet())
        return false;
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    // The action goes on the undo list before the current location moves to the first set and
    // before the set times and the sets change.
    UndoAction* action = Push(new UAPrependSet());
    setList->SetCurrentSetAndCount(1, 0);
    // The music set times follow the sets.
    setList->GetSetTimes().PrependSetTime();
    setList->PrependSet();
    action->StepDone();
    setList->RefreshTimeline();
    windows.UpdateView();
    return true;
}

bool SetCommands::CanChangeSubsetOfSelection()
{
    const PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
    int subset = 0;
    int count = 0;
    // The order matters: CurrentSubset fills subset and count, so it must run before they are
    // tested, and it fails when there are no sets. Subset 0 is refused because it is the set
    // itself.
    return !IsPlaying() && selection && selection->GetSize() > 0 && CurrentSubset(subset, count) && subset > 0 &&
           count == 0;
}

bool SetCommands::RemoveSelectionFromSubset()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    PerformerGroup* selection = roster->GetSelection(false);
    // A missing selection is logged; the other refusals, an empty selection among them, return
    // silently.
    if (!selection)
    {
        ZLOG_WARNING("DrillFrame::OnRemoveSelectedFromSubset", "DrillFrame::OnRemoveSelectedFromSubset selection is empty.");
        return false;
    }
    if (!CanChangeSubsetOfSelection())
        return false;
    int k = 0;
    const int s = DrillSetListSingleton::Instance()->GetCurrentSet(&k);
    // The action receives the selection before the performers are taken out of the subset.
    UndoAction* action = Push(new UARemoveFromSubset(s, k, selection, true));
    roster->RemoveGroupFromSubset(selection, -1, -1);
    action->StepDone();
    GetWindowServices().UpdateView();
    return true;
}

bool SetCommands::CanConvertSetToSubset()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    if (IsPlaying() || setList->GetNumberOfSets() < 1)
        return false;
    int k = 0;
    const int s = setList->GetCurrentSet(&k);
    // The first set has no set before it to join, and the last is refused as well: of 5 sets, only
    // 2, 3 and 4 can be converted, and only at their first count.
    return s > 1 && s < setList->GetNumberOfSets() && k == 0 && setList->GetCurrentCount() == 0;
}

bool SetCommands::ConvertSetToSubset()
{
    if (!CanConvertSetToSubset())
        return false;
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    int k = 0;
    const int s = setList->GetCurrentSet(&k);
    const int p = s - 1;
    ZLOG_STATUS("DrillFrame::OnConvertSetToSubset", "DrillFrame::OnConvertSetToSubset(set=%i)", s);
    // The action gets the preceding set and the number of subsets it has before the conversion.
    // The third argument is true in this direction and false in ConvertSubsetToSet.
    UndoAction* action =
        Push(new UAConvertSetToSubset(p, setList->GetDrillSetAt(p)->GetNumberOfSubsets(), true, false, nullptr));
    setList->ConvertSetToSubset(-1, false);
    action->StepDone();
    return true;
}

bool SetCommands::CanConvertSubsetToSet()
{
    int subset = 0;
    int count = 0;
    return !IsPlaying() && CurrentSubset(subset, count) && subset > 0 && count == 0;
}

bool SetCommands::ConvertSubsetToSet()
{
    if (!CanConvertSubsetToSet())
        return false;
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    int k = 0;
    const int s = setList->GetCurrentSet(&k);
    Subset* subset = setList->GetSubset(s, k);
    // The halt flag and the group of performers are taken before the conversion, as s and k no
    // longer name this subset afterwards. A missing subset counts as no halt.
    const bool halt = subset && subset->IsHalt();
    ZLOG_STATUS("DrillFrame::OnConvertSubsetToSet", "DrillFrame::OnConvertSubsetToSet(set=%i, subset=%i)", s, k);
    PerformerGroup* group = PerformerListSingleton::Instance()->CreateGroupOfSubset(s, k);
    // The subset becomes the set after the current one, hence s + 1 and subset 0: subset 2 of set
    // 3 is recorded as set 4.
    UndoAction* action = Push(new UAConvertSetToSubset(s + 1, 0, false, halt, group));
    setList->ConvertSubsetToSet(-1, -1);
    action->StepDone();
    return true;
}
