/*
 * Edits a curve form as a whole and segment by segment, and steers the mode in which the user
 * clicks its points into place. Each command fetches the curve anew through prv_Curve, and most
 * record it for undo, change it and then call UpdateToolDisplay, which rebuilds the controls from
 * the curve. The zero-based currentSegment is shared by the segment commands and is read back from
 * the path on each full update. Changes that alter the path's segments also lay the dots out again
 * and move the performers.
 */
#include "tools/forms/ToolBezPanel.h"

#include <wx/combobox.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "drill/DrillSetListSingleton.h"
#include "forms/FormBezier.h"
#include "foundation/Bezier.h"
#include "tools/forms/ToolFormBezier.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"
#include "undo/UndoSingleton.h"

// Create and delete are listed again because a curve under construction needs its own handling;
// the flips, the ordering controls and the lock boxes are left to the base table.
wxBEGIN_EVENT_TABLE(ToolBezPanel, FormToolPanel)
    EVT_BUTTON(FormToolPanel::kCreateNewForm, ToolBezPanel::OnButtonCreateNewForm)
    EVT_BUTTON(FormToolPanel::kDeleteForm, ToolBezPanel::OnButtonDeleteForm)
    EVT_BUTTON(FormToolPanel::kDeleteSegment, ToolBezPanel::OnButtonDeleteSegment)
    EVT_BUTTON(FormToolPanel::kSplitSegment, ToolBezPanel::OnButtonSplitSegment)
    EVT_BUTTON(FormToolPanel::kSetToAllSegments, ToolBezPanel::OnButtonSetToAllSegments)
    EVT_SPINCTRL(FormToolPanel::kNumberOfDots, ToolBezPanel::OnSpinNumberOfDots)
    EVT_SPINCTRL(FormToolPanel::kInterval, ToolBezPanel::OnSpinInterval)
    EVT_RADIOBUTTON(FormToolPanel::kSegmentCurve, ToolBezPanel::OnRadioCurve)
    EVT_RADIOBUTTON(FormToolPanel::kSegmentStraight, ToolBezPanel::OnRadioLine)
    EVT_COMBOBOX(FormToolPanel::kSegmentChoice, ToolBezPanel::OnComboSegment)
    EVT_CHECKBOX(FormToolPanel::kAutoAdjust, ToolBezPanel::OnCheckAutoAdjust)
wxEND_EVENT_TABLE()

ToolBezPanel::ToolBezPanel(wxWindow* parent, ToolFormBezier* tool) : FormToolPanel(parent, tool), curveTool(tool)
{
    CreateSection0(_("Global Properties"));
    CreateSection1(_("Segment Properties"));
    CreateSection2(_("Ordering"));
    wxSizer* global = sectionSizer[0];
    AddDotsAndIntervalRows(global, 1, 1, 1.0f);
    autoAdjust = new mySkinCheckBox(this, kAutoAdjust, _("Auto Adjust"));
    autoAdjust->SetValue(true);
    global->Add(autoAdjust, 0, wxLEFT | wxTOP, 4);
    AddButton(global, kCreateNewForm, _("Create New Form"));
    // AddButton has just stored createButton, so this line cannot move above it.
    myPropertiesButton::SetSelected(createButton, true);
    creationHint = new myStaticText(this, wxID_ANY, _("You are in Form Creation mode - Click in main panel to add points"),
                                    wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    creationHint->SetFont(creationHint->GetFont().Bold());
    global->Add(creationHint, 0, wxLEFT | wxTOP, 4);
    AddButton(global, kDeleteForm, _("Delete Form"));
    AddFlipRow(global, kFlipHorizontal, kFlipVertical);
    sectionSizer[1]->Add(BuildSegmentSection(), 1, wxEXPAND);
    AddOrderingControls(sectionSizer[2], true);
    LayoutSections();
    Layout();
    // The update touches the hint, the segment list, the radio buttons and the slider, so it has
    // to wait until all of them exist.
    UpdateToolDisplay();
}

wxSizer* ToolBezPanel::BuildSegmentSection()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new myStaticText(this, wxID_ANY, _("Current Segment:")), 0, wxLEFT | wxTOP, 4);
    segmentChoice = new wxComboBox(this, kSegmentChoice, _("Segment"), wxDefaultPosition, wxSize(66, -1), 0,
                                   nullptr, wxCB_READONLY, wxDefaultValidator, "comboBox");
    sizer->Add(segmentChoice, 0, wxLEFT | wxTOP, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a new group that the next radio button joins, so choosing one clears the
    // other.
    lineRadio = new mySkinRadioButton(this, kSegmentStraight, _(" Line"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    curveRadio = new mySkinRadioButton(this, kSegmentCurve, _(" Curve"));
    row->Add(lineRadio, 0, wxRIGHT, 6);
    row->Add(curveRadio);
    sizer->Add(row, 0, wxLEFT | wxTOP, 4);
    AddButton(sizer, kSetToAllSegments, _("Set to All Segments"));
    AddButton(sizer, kSplitSegment, _("Split Segment"));
    AddButton(sizer, kDeleteSegment, _("Delete Segment"));
    return sizer;
}

FormBezier* ToolBezPanel::prv_Curve()
{
    return CurrentFormAs<FormBezier>();
}

void ToolBezPanel::ShowCreationHint()
{
    // Call this after EnableFormControls, which sets the state of the whole section and with it
    // the hint. The new layout is needed because showing or hiding the hint moves the rows below
    // it.
    const bool creating = formTool->IsCreationMode();
    creationHint->Show(creating);
    creationHint->Enable(creating);
    RelayoutKeepingOffset();
}

void ToolBezPanel::RefreshSegmentType()
{
    FormBezier* curve = prv_Curve();
    if (curve == nullptr)
        return;
    // The path stores its segment types as the same constants that serve as ids of the two radio
    // buttons. Any other value leaves both buttons as they are.
    const int type = curve->GetPath()->GetSegmentType(currentSegment);
    if (type == kSegmentCurve)
        curveRadio->SetValue(true);
    else if (type == kSegmentStraight)
        lineRadio->SetValue(true);
}

void ToolBezPanel::UpdateToolDisplay()
{
    // Holds back repainting until the function returns, by whichever path, so the clearing and
    // refilling of the controls does not flicker.
    wxWindowUpdateLocker frozen(this);
    deleteButton->SetLabel(formTool->IsCreationMode() ? _("Cancel") : _("Delete Form"));
    // This looks at the pointer alone, whereas prv_Curve also demands a valid form. The difference
    // lets a form that has only just been started be cancelled further down.
    const bool hadForm = formTool->GetCurrentForm() != nullptr;
    FormBezier* curve = prv_Curve();
    const int nodes = curve != nullptr ? curve->GetPath()->GetNodeCount() : 0;
    // A curve with fewer than two nodes has no segment to show, so the panel is disabled. With a
    // form of no or one node the delete button, then labelled Cancel while creating, is switched
    // on again.
    if (curve == nullptr || nodes < 2)
    {
        EnableFormControls(false);
        ShowCreationHint();
        if (hadForm && nodes <= 1)
            deleteButton->Enable(true);
        return;
    }
    EnableFormControls(true);
    ShowCreationHint();
    // This must follow EnableFormControls(true), which would otherwise enable the button without
    // regard to the last selection.
    reverseLastButton->Enable(curve->HasLastSelection());
    ShowSpacing(*curve);
    segmentChoice->Clear();
    // There is one segment fewer than there are nodes: four nodes give the entries 1, 2 and 3. The
    // entries count from 1 but the selection from 0, so segment 0 appears as "1".
    for (int i = 1; i < nodes; ++i)
        segmentChoice->Append(wxString::Format("%d", i));
    currentSegment = curve->GetPath()->GetCurrentSegment();
    segmentChoice->SetSelection(currentSegment);
    RefreshSegmentType();
    autoAdjust->SetValue(curve->GetPath()->GetAutoAdjust());
    ResetSlideRange(curve->GetNumDots());
    Refresh();
    Update();
}

// Each setter gets the value the curve already has, and is called for the new layout of the dots
// along the changed path. The interval lock decides which value is held: the interval when it is
// locked, the dot count otherwise.
void ToolBezPanel::prv_Respread(FormBezier& curve)
{
    if (curve.IsIntervalLocked())
        curve.SetInterval(curve.GetInterval());
    else
        curve.SetNumDots(curve.GetNumDots());
    curve.MoveAllPerformers();
}

void ToolBezPanel::OnButtonCreateNewForm(wxCommandEvent&)
{
    // A creation of two or more nodes is finished; anything else starts a new curve.
    const bool finishing =
        formTool->IsCreationMode() && prv_Curve() != nullptr && prv_Curve()->GetPath()->GetNodeCount() >= 2;
    // Whether a curve is being finished was settled above, before FinishCreation can alter the
    // state it depends on. A creation with a single node is ended here and a new one is then
    // started.
    if (formTool->IsCreationMode())
        curveTool->FinishCreation();
    if (!finishing)
        curveTool->StartNewForm();
}

void ToolBezPanel::OnButtonDeleteForm(wxCommandEvent&)
{
    if (!formTool->IsCurrentFormValid())
        return;
    curveTool->SetCurrentForm(nullptr);
    DrillSetListSingleton::Instance()->DeleteSelectedForms();
    // This is the step the base handler lacks: deleting may also cancel a creation, so the create
    // button must stop showing as selected.
    curveTool->SetCreateButtonState(false);
    RefreshView();
    UpdateToolDisplay();
}


void ToolBezPanel::OnSpinNumberOfDots(wxSpinEvent&)
{
    if (FormBezier* curve = prv_Curve())
    {
        // The record has to come before the setter, or undo would bring back the curve with its
        // new count.
        formTool->PushChangeFormUndo();
        curve->SetNumDots(dotsSpin->GetValue());
        curve->MoveAllPerformers();
        RefreshView();
        UpdateToolDisplay();
    }
}

void ToolBezPanel::OnSpinInterval(wxSpinEvent&)
{
    if (FormBezier* curve = prv_Curve())
    {
        formTool->PushChangeFormUndo();
        curve->SetInterval(intervalSpin->GetValue());
        curve->MoveAllPerformers();
        RefreshView();
        UpdateToolDisplay();
    }
}


void ToolBezPanel::OnCheckAutoAdjust(wxCommandEvent&)
{
    if (FormBezier* curve = prv_Curve())
    {
        formTool->PushChangeFormUndo();
        curve->GetPath()->SetAutoAdjust(autoAdjust->GetValue());
    }
}

void ToolBezPanel::OnComboSegment(wxCommandEvent& event)
{
    // The selection is zero-based like the path's own numbering, so it is stored without
    // conversion.
    currentSegment = event.GetSelection();
    if (FormBezier* curve = prv_Curve())
    {
        formTool->PushChangeFormUndo();
        curve->GetPath()->SetCurrentSegment(currentSegment);
        RefreshView();
    }
    // This runs outside the block because it checks for a curve itself.
    RefreshSegmentType();
}

void ToolBezPanel::prv_SetSegmentType(int type)
{
    if (FormBezier* curve = prv_Curve())
    {
        formTool->PushChangeFormUndo();
        // The path is changed first, since the respreading after it has to work on the new shape.
        curve->GetPath()->SetSegmentTypeAfter(type, currentSegment);
        prv_Respread(*curve);
        RefreshView();
        UpdateToolDisplay();
    }
}

void ToolBezPanel::OnRadioLine(wxCommandEvent&)
{
    prv_SetSegmentType(kSegmentStraight);
}

void ToolBezPanel::OnRadioCurve(wxCommandEvent&)
{
    prv_SetSegmentType(kSegmentCurve);
}

void ToolBezPanel::OnButtonSetToAllSegments(wxCommandEvent&)
{
    if (FormBezier* curve = prv_Curve())
    {
        formTool->PushChangeFormUndo();
        // The type is read from the current segment before the call begins, so that segment acts
        // as the pattern for the others.
        curve->GetPath()->SetAllSegmentTypes(curve->GetPath()->GetSegmentType(currentSegment));
        prv_Respread(*curve);
        RefreshView();
        UpdateToolDisplay();
    }
}

void ToolBezPanel::OnButtonSplitSegment(wxCommandEvent&)
{
    if (FormBezier* curve = prv_Curve())
    {
        // The index is written back to the path only after a successful split. It must be stored
        // there, because the display update below takes currentSegment from the path again.
        if (curve->SplitSegment(currentSegment))
            curve->GetPath()->SetCurrentSegment(currentSegment);
        // Not undoable by itself, but the drill has changed.
        if (UndoSingleton* undo = GetUndoSingleton())
            undo->MarkChanged();
        RefreshView();
        UpdateToolDisplay();
    }
}

void ToolBezPanel::OnButtonDeleteSegment(wxCommandEvent&)
{
    if (FormBezier* curve = prv_Curve())
    {
        formTool->PushChangeFormUndo();
        // The argument is one above the zero-based selection: with entry "2" chosen,
        // currentSegment is 1 and 2 is passed.
        curve->GetPath()->DeleteSegment(currentSegment + 1);
        prv_Respread(*curve);
        RefreshView();
        // The list is rebuilt with the remaining segments, and currentSegment is replaced by what
        // the path now reports.
        UpdateToolDisplay();
    }
}
