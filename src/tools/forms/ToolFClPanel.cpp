/*
 * Edits the current FormClone: the number of clones, their offsets and rotation, and the dots of
 * the source path that is cloned. The spin handlers and the dot deletion change the clone directly
 * and end in prv_AfterUnrecordedEdit, which marks the drill as changed and refreshes panel and
 * view. Starting, finishing and adding dots are passed on to the ToolFormClone. The chosen dot
 * lives only in this panel, as the index currentDot, and UpdateToolDisplay keeps it within the
 * path.
 */
#include "tools/forms/ToolFClPanel.h"

#include <wx/choice.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "drill/DrillSetListSingleton.h"
#include "forms/FormClone.h"
#include "foundation/Bezier.h"
#include "tools/forms/ToolFormClone.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"
#include "undo/UndoSingleton.h"

// Only the spins have fixed ids and can be listed here. The buttons and the dot choice are created
// with wxID_ANY and are bound in the constructor.
wxBEGIN_EVENT_TABLE(ToolFClPanel, FormToolPanel)
    EVT_SPINCTRL(ToolFClPanel::kNumberOfClones, ToolFClPanel::OnSpinClones)
    EVT_SPINCTRL(ToolFClPanel::kOffsetX, ToolFClPanel::OnSpinOffsetX)
    EVT_SPINCTRL(ToolFClPanel::kOffsetY, ToolFClPanel::OnSpinOffsetY)
    EVT_SPINCTRL(ToolFClPanel::kRotationalOffset, ToolFClPanel::OnSpinRotation)
wxEND_EVENT_TABLE()

ToolFClPanel::ToolFClPanel(wxWindow* parent, ToolFormClone* tool) : FormToolPanel(parent, tool), cloneTool(tool)
{
    CreateSection0(_("Create"));
    CreateSection1(_("Dots"));
    CreateSection2(_("Ordering"));
    wxSizer* create = sectionSizer[0];
    dotsLabel = new myStaticText(this, wxID_ANY, _("Number of Dots:"));
    create->Add(dotsLabel, 0, wxLEFT | wxTOP, 4);
    clonesSpin = AddIntSpinRow(create, _("Number of Clones:"), kNumberOfClones, 1, 100, 1);
    create->Add(new myStaticText(this, wxID_ANY, _("Offset (paces):")), 0, wxLEFT | wxTOP, 4);
    offsetXSpin = AddIntSpinRow(create, _("x - "), kOffsetX, -100, 100, 0);
    offsetYSpin = AddIntSpinRow(create, _("y - "), kOffsetY, -100, 100, 0);
    rotationSpin = AddFloatSpinRow(create, _("Rotational Offset:"), kRotationalOffset, -360.0f, 360.0f, 0.0f);
    createButton = AddButton(create, wxID_ANY, _("Finish Setting Points"));
    deleteButton = AddButton(create, wxID_ANY, _("Delete Form"));
    wxSizer* dots = sectionSizer[1];
    dots->Add(new myStaticText(this, wxID_ANY, _("Current Dot:")), 0, wxLEFT | wxTOP, 4);
    dotChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(66, -1), 0, nullptr, 0, wxDefaultValidator,
                             "choice");
    dots->Add(dotChoice, 0, wxLEFT | wxTOP, 4);
    addDotsButton = AddButton(dots, wxID_ANY, _("Add New Dots"));
    deleteDotButton = AddButton(dots, wxID_ANY, _("Delete Dot"));
    AddOrderingControls(sectionSizer[2], false);

    // Binding needs the finished controls, so it follows the creation of all three sections.
    bound.Bind(createButton, wxEVT_BUTTON, &ToolFClPanel::OnButtonFinish, this);
    bound.Bind(deleteButton, wxEVT_BUTTON, &ToolFClPanel::OnButtonDelete, this);
    bound.Bind(dotChoice, wxEVT_CHOICE, &ToolFClPanel::OnChoiceDot, this);
    bound.Bind(addDotsButton, wxEVT_BUTTON, &ToolFClPanel::OnButtonAddDots, this);
    bound.Bind(deleteDotButton, wxEVT_BUTTON, &ToolFClPanel::OnButtonDeleteDot, this);
    LayoutSections();
    Layout();
    // The first update reads nearly every control made above, so it must come last.
    UpdateToolDisplay();
}

FormClone* ToolFClPanel::prv_Clone()
{
    return CurrentFormAs<FormClone>();
}

void ToolFClPanel::SetFinishButtonState(bool finishing, bool selectedLook)
{
    createButton->SetLabel(finishing ? _("Finish Setting Points") : _("Create New Form"));
    // Leaving the finishing state clears the selected look in every case. Entering it sets the
    // look only if selectedLook is true; with finishing true and selectedLook false, just the
    // label changes and the look stays as it was.
    if (!finishing || selectedLook)
        myPropertiesButton::SetSelected(createButton, finishing);
    createButton->Refresh();
}

void ToolFClPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    FormClone* clone = prv_Clone();
    // Only a missing clone switches the controls off here; creation mode does not.
    if (clone == nullptr)
    {
        EnableFormControls(false);
        return;
    }
    if (!deleteButton->IsEnabled())
        EnableFormControls(true);
    dotsLabel->SetLabel(_("Number of Dots:") + " " + wxString::Format("%d", clone->GetNumDots()));
    clonesSpin->SetValue(clone->GetNumClones());
    offsetXSpin->SetValue(clone->GetOffset(0));
    offsetYSpin->SetValue(clone->GetOffset(1));
    rotationSpin->SetValue(clone->GetRotationalOffset());
    ResetSlideRange(clone->GetNumDots());
    // The choice lists the nodes of the source path, one entry per node, not the dots of all the
    // clones.
    const int points = clone->GetSourcePath()->GetNodeCount();
    dotChoice->Clear();
    for (int i = 1; i <= points; ++i)
        dotChoice->Append(wxString::Format("%d", i));
    // A path that has become shorter can leave the index past its end: with three points, index 3
    // goes back to 0. An empty path gets no selection at all.
    if (currentDot >= points)
        currentDot = 0;
    if (points > 0)
        dotChoice->SetSelection(currentDot);
    Refresh();
    Update();
}

void ToolFClPanel::prv_AfterUnrecordedEdit()
{
    // These edits push no undo step, so the change has to be reported separately. The undo object
    // may be absent, and the refresh still runs.
    if (UndoSingleton* undo = GetUndoSingleton())
        undo->MarkChanged();
    UpdateToolDisplay();
    RefreshView();
}

void ToolFClPanel::OnButtonFinish(wxCommandEvent&)
{
    // One button does two jobs, chosen by the tool's mode and not by the label.
    if (formTool->IsCreationMode())
        cloneTool->FinishSettingPoints();
    else
        cloneTool->StartNewForm();
}

void ToolFClPanel::OnButtonDelete(wxCommandEvent&)
{
    if (!formTool->IsCurrentFormValid())
        return;
    // The tool lets go of the form before the deletion, so that neither it nor the update below
    // works with a deleted form.
    cloneTool->SetCurrentForm(nullptr);
    DrillSetListSingleton::Instance()->DeleteSelectedForms();
    RefreshView();
    UpdateToolDisplay();
}

void ToolFClPanel::OnChoiceDot(wxCommandEvent& event)
{
    // The selection counts from 0, so entry "4" stores 3. Choosing a dot changes nothing in the
    // clone and needs no refresh.
    if (prv_Clone() != nullptr)
        currentDot = event.GetSelection();
}

void ToolFClPanel::OnButtonAddDots(wxCommandEvent&)
{
    if (prv_Clone() != nullptr)
        cloneTool->AddNewDots();
}

void ToolFClPanel::OnButtonDeleteDot(wxCommandEvent&)
{
    FormClone* clone = prv_Clone();
    if (clone == nullptr)
        return;
    Bezier& pattern = *clone->GetSourcePath();
    // Rejects an index beyond the path and keeps the last remaining node, so that the clone always
    // has a pattern to repeat.
    if (currentDot >= pattern.GetNodeCount() || pattern.GetNodeCount() <= 1)
        return;
    pattern.DeleteSegment(currentDot);
    // The clone is rebuilt from the shortened path before the panel reads its dot count.
    clone->Rebuild();
    prv_AfterUnrecordedEdit();
}

void ToolFClPanel::OnSpinClones(wxSpinEvent&)
{
    if (FormClone* clone = prv_Clone())
    {
        // The update that follows writes the stored values back into the spins, so they show what
        // the clone holds.
        clone->SetNumClones(clonesSpin->GetValue());
        prv_AfterUnrecordedEdit();
    }
}

void ToolFClPanel::OnSpinOffsetX(wxSpinEvent&)
{
    if (FormClone* clone = prv_Clone())
    {
        // Axis 0 is x and axis 1 is y, the same indexes that UpdateToolDisplay reads.
        clone->SetOffset(0, offsetXSpin->GetValue());
        prv_AfterUnrecordedEdit();
    }
}

void ToolFClPanel::OnSpinOffsetY(wxSpinEvent&)
{
    if (FormClone* clone = prv_Clone())
    {
        clone->SetOffset(1, offsetYSpin->GetValue());
        prv_AfterUnrecordedEdit();
    }
}

void ToolFClPanel::OnSpinRotation(wxSpinEvent&)
{
    if (FormClone* clone = prv_Clone())
    {
        // Negative angles are valid: the spin runs from -360 to 360.
        clone->SetRotationalOffset(rotationSpin->GetValue());
        prv_AfterUnrecordedEdit();
    }
}
