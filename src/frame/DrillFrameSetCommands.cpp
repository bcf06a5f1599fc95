// The set and subset commands: adding, prepending, deleting and splitting sets and subsets,
// converting between them, taking performers out of a subset, deleting performers, and moving
// between sets. Each command pushes at most one undo action, and only when it changes the drill;
// the edits of Add Set, Delete Set, Add Subset, Prepend Set and Remove from Subset are the model's
// (SetCommands).
#include <wx/wupdlock.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "drill/SetCommands.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/CommandIds.h"
#include "foundation/RefusedInput.h"
#include "frame/DrillFrame.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "frame/PanelMain.h"
#include "timeline/PanelTimeline.h"
#include "tools/ToolSingleton.h"
#include "undo/UARemoveFromSubset.h"
#include "undo/UndoSingleton.h"

namespace frame_set_commands
{
UndoAction* Push(UndoAction* action)
{
    UndoSingleton::Instance()->AddUndo(action);
    return action;
}
} // namespace frame_set_commands

void DrillFrame::AddSet()
{
    DrillFrame* frame = GetFrame();
    std::unique_ptr<wxWindowUpdateLocker> freeze;
    if (frame)
        freeze = std::make_unique<wxWindowUpdateLocker>(frame);
    DrillSetListSingleton::AddSet();
}

void DrillFrame::DeleteSet(int set, int subset, bool mergeCounts, bool refresh)
{
    DrillSetListSingleton::DeleteSet(set, subset, mergeCounts, refresh);
}

bool DrillFrame::InsertSubset(int set, int subset, int count)
{
    if (DrillSetListSingleton::Instance()->IsSubsetStart(set, count))
        return false;
    DrillFrame* frame = GetFrame();
    std::unique_ptr<wxWindowUpdateLocker> freeze;
    if (frame)
        freeze = std::make_unique<wxWindowUpdateLocker>(frame);
    return DrillSetListSingleton::InsertSubsetAt(set, subset, count);
}

void DrillFrame::OnAddSet(wxCommandEvent&)
{
    wxWindowUpdateLocker freeze(this);
    SetCommands::AddSet();
}

void DrillFrame::OnDeleteSet(wxCommandEvent&)
{
    SetCommands::DeleteSet();
}

void DrillFrame::OnInsertSubset(wxCommandEvent&)
{
    wxWindowUpdateLocker freeze(this);
    SetCommands::InsertSubset();
}

void DrillFrame::OnPrependSet(wxCommandEvent&)
{
    SetCommands::PrependSet();
}

void DrillFrame::OnConvertSetToSubset(wxCommandEvent&)
{
    SetCommands::ConvertSetToSubset();
}

void DrillFrame::OnConvertSubsetToSet(wxCommandEvent&)
{
    SetCommands::ConvertSubsetToSet();
}

void DrillFrame::OnRemoveSelectedFromSubset(wxCommandEvent&)
{
    SetCommands::RemoveSelectionFromSubset();
}

void DrillFrame::OnCropSelectedFromSubset(wxCommandEvent&)
{
    PerformerGroup* selection = performerList->GetSelection(false);
    if (!selection)
    {
        ZLOG_WARNING("DrillFrame::OnCropSelectedFromSubset", "DrillFrame::OnCropSelectedFromSubset selection does not exist");
        return;
    }
    if (!SetCommands::CanChangeSubsetOfSelection())
        return;
    int k = 0;
    const int s = setList->GetCurrentSet(&k);
    // The step is about the performers the crop takes out of the subset, not those it keeps.
    std::unique_ptr<PerformerGroup> cut(performerList->CreateGroupOutside(*selection));
    UndoAction* action = frame_set_commands::Push(new UARemoveFromSubset(s, k, cut.get(), true));
    performerList->CropSubsetToGroup(selection, s, k);
    action->StepDone();
}

void DrillFrame::DeleteSelectedPerformers()
{
    // The field view's Backspace calls this directly, not through the command: the same refusal.
    if (IsRefusedWhilePlaying(zeq::command_id::kDeleteSelectedPerformers))
    {
        zeq::refused_input::Refuse();
        return;
    }
    PerformerGroup* selection = performerList->GetSelection(false);
    if (!selection || selection->GetSize() == 0)
    {
        ZLOG_STATUS("DrillFrame::DeleteSelectedPerformers", "DrillFrame::DeleteSelectedPerformers: No selection.");
        return;
    }
    const int answer = PromptService::Instance().ShowMessage(
        _("Are you sure you want to delete these Performers?\nThis action cannot be undone."), _("Tremolan"),
        wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this);
    if (answer != wxYES)
        return;
    if (panelMain)
        panelMain->ForgetPickedPerformers();
    if (tools)
        tools->SetTool(0);
    performerList->DeleteSelectedPerformers();
    // Nothing to undo, but the drill is no longer the one saved.
    UndoSingleton::Instance()->MarkChanged();
}

void DrillFrame::OnDeleteSelectedPerformers(wxCommandEvent&)
{
    DeleteSelectedPerformers();
}

// ---- Moving between sets ----

void DrillFrame::prv_AfterSetNavigation()
{
    if (panelTimeline)
        panelTimeline->AutoScroll();
    RefreshDrillView();
}

void DrillFrame::OnNextSet(wxCommandEvent&)
{
    int k = 0;
    const int s = setList->GetCurrentSet(&k);
    int set = s;
    int subset = k;
    setList->GetNextSubset(s, k, &set, &subset);
    setList->SetCurrentSetAndSubset(set, subset, 0);
    prv_AfterSetNavigation();
}

void DrillFrame::OnPreviousSet(wxCommandEvent&)
{
    int k = 0;
    const int s = setList->GetCurrentSet(&k);
    int set = s;
    int subset = k;
    setList->GetPreviousSubset(s, k, &set, &subset);
    setList->SetCurrentSetAndSubset(set, subset, 0);
    prv_AfterSetNavigation();
}

void DrillFrame::OnGoToStart(wxCommandEvent&)
{
    setList->SetCurrentSetAndCount(1, 0);
    prv_AfterSetNavigation();
}

void DrillFrame::OnGoToEnd(wxCommandEvent&)
{
    setList->SetCurrentSetAndCount(setList->GetNumberOfSets(), 0);
    prv_AfterSetNavigation();
}

void DrillFrame::OnGoToSet(wxCommandEvent&)
{
    const int start = setList->GetStartingSet();
    PromptNumberRequest request;
    request.parent = this;
    request.caption = _("Go to Set");
    request.prompt = _("Set Number:");
    request.value = start;
    request.min = start;
    request.max = start + setList->GetNumberOfSets() - 1;
    const long number = PromptService::Instance().AskNumber(request);
    if (number == -1)
        return;
    setList->SetCurrentSetAndSubset(static_cast<int>(number) - start + 1, 0, 0);
    prv_AfterSetNavigation();
}
