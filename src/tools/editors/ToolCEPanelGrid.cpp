// The canvas editor panel's colours, floor image (image map), grid and numbering handlers.
// Colours, major distances and minor divisions are undoable; the rest is not.
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/spinctrl.h>
#include <wx/translation.h>

#include "drill/CanvasGridNumbering.h"
#include "drill/FieldGeometry.h"
#include "foundation/Header.h"
#include "foundation/MiscFiles.h"
#include "tools/host/ToolHost.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "tools/editors/GridAlignData.h"
#include "tools/editors/ToolCEPanel.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "undo/UAChangeColour.h"
#include "undo/UAChangeGridDistance.h"
#include "undo/UAChangeMinorGrid.h"
#include "undo/UAResetColour.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace toolcepanel_grid
{
// The alignment type of the chosen entry; -1 without one.
int ChosenAlignType(wxChoice* choice)
{
    // A choice without a selection would give an index that cannot be used to look up the entry's
    // data.
    const int index = choice->GetSelection();
    if (index == wxNOT_FOUND)
        return -1;
    // An entry whose data is missing or of another type also gives -1. The callers take a negative
    // result as "change nothing".
    auto* data = dynamic_cast<GridAlignData*>(choice->GetClientObject(static_cast<unsigned>(index)));
    return data ? data->GetType() : -1;
}
} // namespace toolcepanel_grid

// ---- Colours ----

void ToolCEPanel::prv_ChangeColour(int colourId, const wxColour& colour)
{
    // The action is built while the field still holds the old colour, then the new one is set. The
    // pickers are not refreshed, because the one that sent the event already shows the colour.
    auto* action = new UAChangeColour(colourId, &prv_Field());
    _gui->SetCanvasColour(colourId, colour);
    _undoHistory->AddUndo(action);
    prv_RefreshDrillView();
}

void ToolCEPanel::OnColourPickerCanvas(wxColourPickerEvent& event)
{
    prv_ChangeColour(FieldGeometry::kColourCanvas, event.GetColour());
}

void ToolCEPanel::OnColourPickerYardline(wxColourPickerEvent& event)
{
    prv_ChangeColour(FieldGeometry::kColourMajor, event.GetColour());
}

void ToolCEPanel::OnColourPickerHash(wxColourPickerEvent& event)
{
    prv_ChangeColour(FieldGeometry::kColourHash, event.GetColour());
}

// This picker changes kColourMinor, not kColourMajor, which belongs to the yardline picker; the
// minor grid picker in turn changes kColourStep. UpdateToolDisplay reads the colours back with the
// same pairs.
void ToolCEPanel::OnColourPickerMajorGrid(wxColourPickerEvent& event)
{
    prv_ChangeColour(FieldGeometry::kColourMinor, event.GetColour());
}

void ToolCEPanel::OnColourPickerMinorGrid(wxColourPickerEvent& event)
{
    prv_ChangeColour(FieldGeometry::kColourStep, event.GetColour());
}

void ToolCEPanel::OnButtonResetColors(wxCommandEvent&)
{
    // One action stands for the reset of the whole set of colours, so one undo step covers them
    // together. The pickers did not cause this change and need UpdateToolDisplay to follow it.
    auto* action = new UAResetColour(&prv_Field());
    _gui->ResetCanvasColours();
    UpdateToolDisplay();
    prv_RefreshDrillView();
    _undoHistory->AddUndo(action);
}

// ---- Floor image ----

void ToolCEPanel::OnCheckBoxUseImageMap(wxCommandEvent&)
{
    // Changes only whether the image is used and does not clear it, unlike OnButtonClearImageMap.
    _gui->SetUsingTexture(_useImageMapCheck->GetValue());
    prv_RefreshDrillView();
}

void ToolCEPanel::OnButtonLoadImageMap(wxCommandEvent&)
{
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Choose an Image to Open");
    request.folder = zeq::misc::GetCanvasesDir(true);
    request.filter = _("Image Files") + " " + wxImage::GetImageExtWildcard();
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    // An empty path means the dialog was cancelled; the field then stays as it is and only the
    // display is refreshed.
    if (!path.empty())
    {
        PromptBusyScope busy;
        // The texture is made in the field view's rendering context.
        ToolHost* frame = ToolHost::Get();
        GL_Window* view = frame && frame->GetPanelMain() ? frame->GetPanelMain()->GetGLWindow() : nullptr;
        // The tests run from left to right, so the image is not read unless a view exists and its
        // context could be made current. A failure at any of the three ends in the same error
        // message.
        if (view != nullptr && view->SetCurrentContext() && _gui->LoadFloorTexture(path))
        {
            _gui->CreateField();
            _gui->SetUsingTexture(true);
        }
        else
        {
            ZLOG_ERROR("ToolCEPanel::OnButtonLoadImageMap", "The floor image %s could not be loaded", path);
            PromptService::Instance().ShowMessage(_("The image could not be loaded: ") + path, "Tremolan",
                                                  wxOK | wxICON_ERROR | wxCENTRE, this);
        }
    }
    // Runs after success, failure and cancel alike, so the check box and the image name follow the
    // field's real state.
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

void ToolCEPanel::OnButtonClearImageMap(wxCommandEvent&)
{
    // The image is cleared and its use switched off before the field is built again, so the
    // rebuilt field no longer relies on it.
    _gui->ClearFloorTexture();
    _gui->SetUsingTexture(false);
    _gui->CreateField();
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

// ---- Alignment ----

void ToolCEPanel::OnChoiceGridAlignDepth(wxCommandEvent&)
{
    const int type = toolcepanel_grid::ChosenAlignType(_alignDepthChoice);
    // A negative type leaves the alignment alone; the refresh below then selects the entry that
    // matches the field again.
    if (type >= 0)
        _gui->SetGridAlignDepthType(type, true);
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

void ToolCEPanel::OnChoiceGridAlignWidth(wxCommandEvent&)
{
    const int type = toolcepanel_grid::ChosenAlignType(_alignWidthChoice);
    if (type >= 0)
        _gui->SetGridAlignWidthType(type, true);
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

void ToolCEPanel::OnSpinGridAlignDepth(wxSpinEvent&)
{
    // The spin controls count from the front edge, the field from the canvas centre, so half the
    // depth is taken off. With a depth of 84 feet, 10 feet 6 inches becomes 10.5 - 42 = -31.5.
    // UpdateGridAlignDepthDisplay adds the half back.
    const float fromFront = JoinFeetInches(_alignDepthFeetSpin->GetValue(), _alignDepthInchesSpin->GetValue());
    _gui->SetGridAlignY(fromFront - _gui->GetCanvasDepthFeet() / 2.0f, true);
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

void ToolCEPanel::OnSpinGridAlignWidth(wxSpinEvent&)
{
    // Counted from the left edge and stored from the centre: on a canvas 160 feet wide, 100 feet
    // becomes 20, a point right of the centre.
    const float fromLeft = JoinFeetInches(_alignWidthFeetSpin->GetValue(), _alignWidthInchesSpin->GetValue());
    _gui->SetGridAlignX(fromLeft - _gui->GetCanvasWidthFeet() / 2.0f, true);
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

// ---- Major distances ----

void ToolCEPanel::prv_EnableMajorSpins(bool width, bool byMeasurement)
{
    (width ? _majorWidthFeetSpin : _majorDepthFeetSpin)->Enable(byMeasurement);
    (width ? _majorWidthInchesSpin : _majorDepthInchesSpin)->Enable(byMeasurement);
    (width ? _majorWidthDivisionsSpin : _majorDepthDivisionsSpin)->Enable(!byMeasurement);
}

// The two width radio buttons are kept opposite by hand: when this one goes off, the other is
// switched on. The measurement spins and the divisions spin are enabled in turn, so only the
// controls of the active mode take input.
void ToolCEPanel::OnRadioMajorWidthByMeasurement(wxCommandEvent& event)
{
    if (!event.IsChecked())
        _majorWidthByDivisionsRadio->SetValue(true);
    prv_EnableMajorSpins(true, event.IsChecked());
    UpdateToolDisplay();
}

// The mirror of the handler above. The second argument of prv_EnableMajorSpins means "by
// measurement", so the state of this button is passed inverted.
void ToolCEPanel::OnRadioMajorWidthByDivisions(wxCommandEvent& event)
{
    if (!event.IsChecked())
        _majorWidthByMeasureRadio->SetValue(true);
    prv_EnableMajorSpins(true, !event.IsChecked());
    UpdateToolDisplay();
}

// The depth pair works like the width pair; false as the first argument picks the depth spins.
void ToolCEPanel::OnRadioMajorDepthByMeasurement(wxCommandEvent& event)
{
    if (!event.IsChecked())
        _majorDepthByDivisionsRadio->SetValue(true);
    prv_EnableMajorSpins(false, event.IsChecked());
    UpdateToolDisplay();
}

void ToolCEPanel::OnRadioMajorDepthByDivisions(wxCommandEvent& event)
{
    if (!event.IsChecked())
        _majorDepthByMeasureRadio->SetValue(true);
    prv_EnableMajorSpins(false, !event.IsChecked());
    UpdateToolDisplay();
}

void ToolCEPanel::prv_MajorByMeasurement(bool width)
{
    // Ignores the spin controls while the other mode is active, so they cannot overwrite a
    // distance set by divisions.
    if (!(width ? _majorWidthByMeasureRadio : _majorDepthByMeasureRadio)->GetValue())
        return;
    // Two sets of constants name the same axis: axisId goes to the undo action and the setter,
    // axis to GetMajorGridDistance. They are not to be swapped.
    const int axisId = width ? FieldGeometry::kWidthAxisId : FieldGeometry::kDepthAxisId;
    const int axis = width ? FieldGeometry::kWidth : FieldGeometry::kDepth;
    const float before = prv_Field().GetMajorGridDistance(axis);
    // Must be built before the distance changes. It ends up either with the history or deleted
    // here, so no path may return between this line and the final test.
    auto* action = new UAChangeGridDistance(&prv_Field(), axisId);
    const float feet = width ? JoinFeetInches(_majorWidthFeetSpin->GetValue(), _majorWidthInchesSpin->GetValue())
                             : JoinFeetInches(_majorDepthFeetSpin->GetValue(), _majorDepthInchesSpin->GetValue());
    // Also redraws the field and refreshes the controls, which is why neither is done here. By the
    // comparison below, the spins already show the distance the field accepted.
    UpdateMinorGridDimensions(width ? kWidthAxis : kDepthAxis, feet);
    // A distance the field refused is no step of the history.
    if (prv_Field().GetMajorGridDistance(axis) == before)
        delete action;
    else
        _undoHistory->AddUndo(action);
}

// Same pattern as prv_MajorByMeasurement, but the field works out the distance from a number of
// divisions. The setter is called directly, so the redraw and the refresh follow here. The
// divisions spin then shows the count that prv_Divisions gets from the resulting distance: 160
// feet at 20 feet each shows 8.
void ToolCEPanel::prv_MajorByDivisions(bool width)
{
    if (!(width ? _majorWidthByDivisionsRadio : _majorDepthByDivisionsRadio)->GetValue())
        return;
    const int axisId = width ? FieldGeometry::kWidthAxisId : FieldGeometry::kDepthAxisId;
    const int axis = width ? FieldGeometry::kWidth : FieldGeometry::kDepth;
    const float before = prv_Field().GetMajorGridDistance(axis);
    auto* action = new UAChangeGridDistance(&prv_Field(), axisId);
    _gui->SetGridDistanceBetweenMajorLinesByDivisions(
        (width ? _majorWidthDivisionsSpin : _majorDepthDivisionsSpin)->GetValue(), axisId);
    prv_RefreshDrillView();
    UpdateToolDisplay();
    // An unchanged distance means the edit had no effect, and the unused action is freed rather
    // than recorded.
    if (prv_Field().GetMajorGridDistance(axis) == before)
        delete action;
    else
        _undoHistory->AddUndo(action);
}

// Despite its name this sets the distance between major lines. It takes the panel's own axis
// constants and translates them to the field's ids; any other axis is logged and changes nothing.
// It records no undo step, which is left to the caller.
void ToolCEPanel::UpdateMinorGridDimensions(int axis, float feet)
{
    if (axis == kWidthAxis)
        _gui->SetGridDistanceBetweenMajorLines(feet, FieldGeometry::kWidthAxisId);
    else if (axis == kDepthAxis)
        _gui->SetGridDistanceBetweenMajorLines(feet, FieldGeometry::kDepthAxisId);
    else
        DebugStream() << "ToolCEPanel::UpdateMinorGridDimensions DEFAULTED\n";
    prv_RefreshDrillView();
    UpdateToolDisplay();
}

// Sets the minor divisions without an undo step; the spin handlers go through prv_MinorDivisions,
// which records one.
void ToolCEPanel::UpdateMinorGridDivisions(int axis, int count)
{
    if (axis == kWidthAxis)
        _gui->SerGridDivisionsBetweenMajorLines(count, FieldGeometry::kWidthAxisId);
    else if (axis == kDepthAxis)
        _gui->SerGridDivisionsBetweenMajorLines(count, FieldGeometry::kDepthAxisId);
    else
        DebugStream() << "ToolCEPanel::UpdateMinorGridDivisions DEFAULTED\n";
    prv_RefreshDrillView();
    UpdateToolDisplay();
}

void ToolCEPanel::OnSpinMajorWidthFeet(wxSpinEvent&)
{
    prv_MajorByMeasurement(true);
}

void ToolCEPanel::OnSpinMajorWidthInches(wxSpinEvent&)
{
    prv_MajorByMeasurement(true);
}

void ToolCEPanel::OnSpinMajorWidthDivisions(wxSpinEvent&)
{
    prv_MajorByDivisions(true);
}

void ToolCEPanel::OnSpinMajorDepthFeet(wxSpinEvent&)
{
    prv_MajorByMeasurement(false);
}

void ToolCEPanel::OnSpinMajorDepthInches(wxSpinEvent&)
{
    prv_MajorByMeasurement(false);
}

void ToolCEPanel::OnSpinMajorDepthDivisions(wxSpinEvent&)
{
    prv_MajorByDivisions(false);
}

// ---- Minor divisions ----

void ToolCEPanel::prv_MinorDivisions(bool width)
{
    const int axisId = width ? FieldGeometry::kWidthAxisId : FieldGeometry::kDepthAxisId;
    // The count is read before and after the edit. If the field kept its old count, the action is
    // deleted, so undo never meets a step that changes nothing.
    const int before = width ? prv_Field().GetMinorWidthDivisions() : prv_Field().GetMinorDepthDivisions();
    auto* action = new UAChangeMinorGrid(&prv_Field(), axisId);
    _gui->SerGridDivisionsBetweenMajorLines((width ? _minorWidthDivisionsSpin : _minorDepthDivisionsSpin)->GetValue(),
                                            axisId);
    prv_RefreshDrillView();
    UpdateToolDisplay();
    const int after = width ? prv_Field().GetMinorWidthDivisions() : prv_Field().GetMinorDepthDivisions();
    if (after == before)
        delete action;
    else
        _undoHistory->AddUndo(action);
}

void ToolCEPanel::OnSpinMinorWidthDivisions(wxSpinEvent&)
{
    prv_MinorDivisions(true);
}

void ToolCEPanel::OnSpinMinorDepthDivisions(wxSpinEvent&)
{
    prv_MinorDivisions(false);
}

// ---- Numbering ----

void ToolCEPanel::OnRadioNumberingSide(wxCommandEvent&)
{
    // The two sides have separate numbering settings, and _numberingSide (0 for side, 1 otherwise)
    // decides which of them the controls show and the handlers below edit. The front button's
    // value is only logged. Nothing in the numbering itself changes, so the grid is not rebuilt;
    // the controls are just filled again.
    const bool side = _numberingSideRadio->GetValue();
    const bool front = _numberingFrontRadio->GetValue();
    ZLOG_STATUS("ToolCEPanel::OnRadioNumberingSide", "ToolCEPanel::OnRadioNumberingSide: side value = %s, Front "
                "value = %s", side ? "True" : "False", front ? "True" : "False");
    _numberingSide = side ? 0 : 1;
    UpdateToolDisplay();
}

// Common end of the numbering edits. The handlers write straight into the settings of the current
// side, so the grid and field have to be built again before the redraw can show the change. No
// undo step is recorded.
void ToolCEPanel::prv_AfterNumberingEdit()
{
    RebuildGridAndField();
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

// Only rebuilds; showing the result is left to the caller.
void ToolCEPanel::RebuildGridAndField()
{
    _gui->CreateGrid();
    _gui->CreateField();
}

void ToolCEPanel::OnChoiceNumberingType(wxCommandEvent&)
{
    const int index = _numberingTypeChoice->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    // The list position is stored as the type, so the list order must match the type values;
    // UpdateToolDisplay relies on letters being entry 0. The refresh that follows also shows or
    // hides the column for numbers.
    _numbering->GetSide(_numberingSide).type = index;
    prv_AfterNumberingEdit();
}

void ToolCEPanel::OnCheckBoxNumberingCentered(wxCommandEvent&)
{
    // Affects the side picked by _numberingSide; the other side keeps its own setting.
    _numbering->GetSide(_numberingSide).center = _numberingCenteredCheck->GetValue();
    prv_AfterNumberingEdit();
}

void ToolCEPanel::OnSpinNumberingStart(wxSpinEvent&)
{
    _numbering->GetSide(_numberingSide).startingValue = _numberingStartSpin->GetValue();
    prv_AfterNumberingEdit();
}

void ToolCEPanel::OnSpinNumberingIncrement(wxSpinEvent&)
{
    _numbering->GetSide(_numberingSide).increment = _numberingIncrementSpin->GetValue();
    prv_AfterNumberingEdit();
}

void ToolCEPanel::OnRadioNumberingOrder(wxCommandEvent&)
{
    // Reading one button is enough, since descending is simply the opposite; UpdateToolDisplay
    // sets the pair the same way.
    _numbering->GetSide(_numberingSide).ascending = _numberingAscendingRadio->GetValue();
    prv_AfterNumberingEdit();
}
