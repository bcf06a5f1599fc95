// The edit and selection commands: undo and redo, copy, paste, select all, hide and show, flip,
// the arrow-key nudge and the space bar's play and stop, the selection kinds, the forms files and
// the lighting switch. Copy, paste, select all, flip and the nudge act on the selected performers
// in tool mode 1101 and on the selected forms in mode 1102; in other modes they change nothing.
#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/textctrl.h>
#include <wx/utils.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Performer.h"
#include "drill/SetListStatusTexts.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/FormPod.h"
#include "foundation/RefusedInput.h"
#include "foundation/VECTOR2.h"
#include "foundation/ViewModeIds.h"
#include "frame/DrillFrame.h"
#include "frame/MainToolbar.h"
#include "frame/ToggleToolbar.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "frame/PanelMain.h"
#include "tools/Tool.h"
#include "tools/ToolSingleton.h"
#include "undo/UndoSingleton.h"
#include "view/Gui.h"

#include "foundation/ToolModeIds.h"

namespace frame_edit_commands
{
using zeq::tool_id::kPerformerMode;
using zeq::tool_id::kFormMode;
constexpr int kPrintLayoutView = zeq::view_id::kPrintLayout;

// The window with the keyboard focus takes text: typing in it must not reach the commands.
bool FocusIsTextEntry()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus && dynamic_cast<wxTextEntry*>(focus) != nullptr;
}

// The position read-out (the information panel's two position lines) and undo and redo. The lines
// read the field point under the mouse; a drag leaves them on the place where the performer was
// let go. A step that moves the performer standing under that point (or, with none there, the one
// the last press took hold of: the mouse may have crossed the field on its way to the menu or the
// toolbar) gives them the dot that performer stands on afterwards, so that they follow every undo
// and redo of the drag.

// How far from the read-out's point a performer counts as the one under it, in field units (ten
// feet): the drag that moved it leaves the pointer on its marker, off its dot by where the marker
// was grabbed and by the snapping.
constexpr float kUnderReadout = 0.5f;

// The dot a step last gave the read-out, with the texts it wrote: the next step starts from that
// dot while the read-out still shows them (the mouse has not written since).
struct GivenReadout
{
    VECTOR3 point;
    wxString sideToSide;
    wxString frontBack;
    bool given = false;
};

GivenReadout& LastGivenReadout()
{
    static GivenReadout given;
    return given;
}

// The field point the read-out shows: the one a step gave it, or the mouse's last point on the main
// view (the print page keeps its own).
VECTOR3 ReadoutPoint(DrillSetListSingleton& sets, PerformerListSingleton& performers, bool printPage)
{
    const GivenReadout& given = LastGivenReadout();
    const SetListStatusTexts& texts = sets.GetStatusTexts();
    if (given.given && texts.GetText(SetListStatusTexts::kFieldPositionX) == given.sideToSide &&
        texts.GetText(SetListStatusTexts::kFieldPositionY) == given.frontBack)
        return given.point;
    return printPage ? performers.GetMousePoint() : performers.lastMousePoint;
}

// The visible performer drawn nearest the point, within kUnderReadout; null when none is.
std::shared_ptr<Performer> PerformerUnder(const VECTOR3& point)
{
    std::shared_ptr<Performer> nearest;
    float best = kUnderReadout;
    for (const std::shared_ptr<Performer>& performer : PerformerListSingleton::GetPerformers())
    {
        if (!performer || !performer->IsVisible())
            continue;
        const VECTOR3& at = performer->GetPosition();
        const float distance = std::hypot(at.v[0] - point.v[0], at.v[1] - point.v[1]);
        if (distance <= best)
        {
            best = distance;
            nearest = performer;
        }
    }
    return nearest;
}

// The performer whose dot the read-out follows through a step: the one under its point, else the one
// the last press took hold of; null when neither is on the field.
std::shared_ptr<Performer> PerformerTheReadoutFollows(const VECTOR3& point, PerformerListSingleton& performers)
{
    if (std::shared_ptr<Performer> under = PerformerUnder(point))
        return under;
    if (performers.GetPickedName().empty())
        return nullptr;
    std::shared_ptr<Performer> picked = performers.GetPerformerByName(performers.GetPickedName());
    return picked && picked->IsVisible() ? picked : nullptr;
}

// Writes the texts of the point into the read-out, as a move of the mouse there would.
void GiveReadout(DrillSetListSingleton& sets, const VECTOR3& point)
{
    GivenReadout& given = LastGivenReadout();
    given.frontBack.clear();
    given.sideToSide = sets.GetFieldGeometry().GetHumanReadablePosition(point, given.frontBack, false);
    given.point = point;
    given.given = true;
    sets.SetFieldPositionText(given.sideToSide, given.frontBack);
}
} // namespace frame_edit_commands

int DrillFrame::prv_ToolMode() const
{
    return tools ? tools->GetToolMode() : frame_edit_commands::kPerformerMode;
}

void DrillFrame::prv_UndoOrRedo(bool undo)
{
    // A step may give back or take away sets and subsets, which never change under the playing
    // drill: playback stops first, where it has reached.
    if (performerList->IsPlaying())
        performerList->StopPlayback();
    PromptBusyScope busy;
    if (Tool* tool = tools ? tools->GetCurrentTool() : nullptr)
    {
        // A tool with a history of its own handles the command there.
        if (undo ? tool->Undo() : tool->Redo())
        {
            UpdateUndoRedoButtons();
            return;
        }
    }
    using namespace frame_edit_commands;
    const std::shared_ptr<Performer> followed = PerformerTheReadoutFollows(
        ReadoutPoint(*setList, *performerList, GetViewMode() == kPrintLayoutView), *performerList);
    const VECTOR3 followedDot = followed ? followed->GetPosition() : VECTOR3();
    if (undo)
        UndoSingleton::Instance()->Undo();
    else
        UndoSingleton::Instance()->Redo();
    UpdateUndoRedoButtons();
    int subset = 0;
    const int set = setList->GetCurrentSet(&subset);
    setList->SetCurrentSetAndSubset(set, subset, 0);
    // Whatever the step moved, the handles go around the selected performers where they stand now.
    performerList->UpdateSelectionWidgets(true, true);
    // The read-out follows its performer to where the step put it.
    const PerformerListSingleton::PerformerList& roster = PerformerListSingleton::GetPerformers();
    if (followed && !(followed->GetPosition() == followedDot) &&
        std::find(roster.begin(), roster.end(), followed) != roster.end())
        GiveReadout(*setList, followed->GetPosition());
    if (tools)
        tools->UpdateToolDisplay();
    setList->RefreshTimeline();
    RefreshDrillView();
}

void DrillFrame::OnUndo(wxCommandEvent&)
{
    prv_UndoOrRedo(true);
}

void DrillFrame::OnRedo(wxCommandEvent&)
{
    prv_UndoOrRedo(false);
}

void DrillFrame::OnCopy(wxCommandEvent&)
{
    const int mode = prv_ToolMode();
    if (mode == frame_edit_commands::kPerformerMode)
    {
        if (PerformerGroup* selection = performerList->GetSelection(false))
            performerList->CopyPerformerPositions(selection, -1, -1);
    }
    else if (mode == frame_edit_commands::kFormMode)
    {
        if (setList->GetFormSelection().GetFormCount() > 0)
            setList->CopyToClipboard(setList->GetFormSelection());
    }
}

void DrillFrame::OnPaste(wxCommandEvent&)
{
    const int mode = prv_ToolMode();
    if (mode == frame_edit_commands::kPerformerMode)
    {
        performerList->PastePerformerPositions(-1, -1);
        RefreshDrillView();
    }
    else if (mode == frame_edit_commands::kFormMode)
    {
        setList->PasteForms(nullptr);
        RefreshDrillView();
    }
}

void DrillFrame::OnSelectAll(wxCommandEvent&)
{
    const int mode = prv_ToolMode();
    if (mode == frame_edit_commands::kPerformerMode)
        performerList->SelectAllVisible();
    else if (mode == frame_edit_commands::kFormMode)
        setList->SelectAllFormsOfSubset(-1, -1);
    else
        return;
    RefreshDrillView();
    if (tools)
        tools->UpdateToolDisplay();
}

void DrillFrame::OnHideSelected(wxCommandEvent&)
{
    performerList->HideSelected();
    RefreshDrillView();
}

void DrillFrame::OnShowAll(wxCommandEvent&)
{
    performerList->ShowAllHidden();
    RefreshDrillView();
}

void DrillFrame::OnFlip(wxCommandEvent& event)
{
    const int axis = event.GetId() == 16023 ? 0 : 1;
    const int mode = prv_ToolMode();
    if (mode == frame_edit_commands::kPerformerMode)
    {
        performerList->FlipSelection(axis);
    }
    else if (mode == frame_edit_commands::kFormMode)
    {
        setList->GenerateUndoForSelectedForms();
        setList->FlipSelectedForms(axis);
    }
    if (tools)
        tools->UpdateToolDisplay();
    RefreshDrillView();
}

bool DrillFrame::prv_HandleEditKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool isSpace = key == WXK_SPACE;
    const bool isArrow = key == WXK_LEFT || key == WXK_UP || key == WXK_RIGHT || key == WXK_DOWN;
    if (!isSpace && !isArrow)
        return false;
    if (event.GetModifiers() != wxMOD_NONE || frame_edit_commands::FocusIsTextEntry())
        return false;
    if (isArrow)
    {
        OnMoveSelected(key);
        return true;
    }
    wxWindow* music = FindWindow(kMusicControlId);
    if (music && music == wxWindow::FindFocus())
        SetFocus();
    if (performerList->IsPlaying())
        performerList->StopPlayback();
    else
        performerList->StartPlayback();
    return true;
}

void DrillFrame::OnMoveSelected(int keyCode)
{
    // A nudge is an edit of the selection, as the flips are: it waits for playback to stop.
    if (performerList->IsPlaying())
    {
        zeq::refused_input::Refuse();
        return;
    }
    if (setList->GetCurrentCountInSubset() != 0)
    {
        zeq::refused_input::Refuse();
        return;
    }
    if (GetViewMode() == frame_edit_commands::kPrintLayoutView)
        return;
    Gui* gui = GetGui();
    const float width = gui ? gui->GetMinorGridSpacing(0) / 10.0f : 0.0f;
    const float depth = gui ? gui->GetMinorGridSpacing(1) / 10.0f : 0.0f;
    VECTOR3 offset(0.0f, 0.0f, 0.0f);
    switch (keyCode)
    {
    case WXK_LEFT:
        offset = VECTOR3(-width, 0.0f, 0.0f);
        break;
    case WXK_UP:
        offset = VECTOR3(0.0f, depth, 0.0f);
        break;
    case WXK_RIGHT:
        offset = VECTOR3(width, 0.0f, 0.0f);
        break;
    case WXK_DOWN:
        offset = VECTOR3(0.0f, -depth, 0.0f);
        break;
    default:
        ZLOG_ERROR("DrillFrame::OnMoveSelected", "DrillFrame::OnMoveSelected: Incorrect keyCode=%d", keyCode);
        return;
    }
    const int mode = prv_ToolMode();
    if (mode == frame_edit_commands::kPerformerMode)
    {
        UndoAction* action = performerList->RecordSelectionForUndo();
        performerList->MoveSelection(offset);
        if (action)
            action->StepDone();
    }
    else if (mode == frame_edit_commands::kFormMode)
    {
        setList->GenerateUndoForSelectedForms();
        setList->MoveSelectedForms(VECTOR2(offset.v[0], offset.v[1]));
    }
    RefreshDrillView();
}

void DrillFrame::OnSelectionType(wxCommandEvent& event)
{
    if (Gui* gui = GetGui())
        gui->SetSelectionType(event.GetId());
    if (toggleToolbar)
        toggleToolbar->SetSelectionToggle(event.GetId());
}

void DrillFrame::OnSaveForms(wxCommandEvent&)
{
    setList->SaveSelectedForms();
}

void DrillFrame::OnLoadForms(wxCommandEvent&)
{
    setList->OpenForms();
}

void DrillFrame::OnConvertForm(wxCommandEvent& event)
{
    setList->GetDrillSetAt(-1)->ConvertForm(event.GetString().utf8_string());
}

void DrillFrame::OnToggleLighting(wxCommandEvent& event)
{
    if (Gui* gui = GetGui())
        gui->SetLightingType(event.IsChecked() ? 40 : 0);
    RefreshDrillView();
}
