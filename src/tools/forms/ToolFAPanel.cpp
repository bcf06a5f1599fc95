#include "tools/forms/ToolFAPanel.h"

#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "forms/FormArc.h"
#include "tools/forms/ToolFormArc.h"
#include "tools/myPropertiesButton.h"
#include "tools/mySpinCtrl.h"
#include "tools/mySpinCtrlFloat.h"

wxBEGIN_EVENT_TABLE(ToolFAPanel, FormToolPanel)
    EVT_BUTTON(ToolFAPanel::kArcFlipHorizontal, ToolFAPanel::OnArcFlipHorizontal)
    EVT_BUTTON(ToolFAPanel::kArcFlipVertical, ToolFAPanel::OnArcFlipVertical)
    EVT_SPINCTRL(FormToolPanel::kNumberOfDots, ToolFAPanel::OnSpinNumberOfDots)
    EVT_SPINCTRL(FormToolPanel::kInterval, ToolFAPanel::OnSpinInterval)
    EVT_SPINCTRL(FormToolPanel::kNumberOfSides, ToolFAPanel::OnSpinNumberOfSides)
wxEND_EVENT_TABLE()

ToolFAPanel::ToolFAPanel(wxWindow* parent, ToolFormArc* tool) : FormToolPanel(parent, tool)
{
    CreateSection0(_("Global Properties"));
    CreateSection1(_("Ordering"));
    wxSizer* global = sectionSizer[0];
    dotsSpin = AddIntSpinRow(global, _("Number of Dots:"), kNumberOfDots, 1, 1000, 1, kLockDots);
    intervalSpin = AddFloatSpinRow(global, _("Interval Paces:"), kInterval, 1.0f, 1000.0f, 3.0f, kLockInterval);
    sidesSpin = AddIntSpinRow(global, _("Number of Sides:"), kNumberOfSides, 2, 80, 45);
    AddButton(global, kCreateNewForm, _("Create New Form"));
    AddButton(global, kDeleteForm, _("Delete Form"));
    AddFlipRow(global, kArcFlipHorizontal, kArcFlipVertical);
    AddOrderingControls(sectionSizer[1], true);
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

ToolFAPanel::~ToolFAPanel() = default;

FormArc* ToolFAPanel::prv_Arc()
{
    return formTool->IsCurrentFormValid() ? dynamic_cast<FormArc*>(formTool->GetCurrentForm().get()) : nullptr;
}

void ToolFAPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    FormArc* arc = prv_Arc();
    if (arc == nullptr)
    {
        EnableFormControls(false);
        return;
    }
    if (!deleteButton->IsEnabled())
        EnableFormControls(true);
    intervalSpin->SetValue(arc->GetInterval());
    dotsSpin->SetValue(arc->GetNumDots());
    sidesSpin->SetValue(arc->GetNumVertices() - 1);
    ShowLocks(*arc);
    reverseLastButton->Enable(arc->HasLastSelection());
    ResetSlideRange(arc->GetNumDots());
    Refresh();
    Update();
}

void ToolFAPanel::OnArcFlipHorizontal(wxCommandEvent&)
{
    FlipCurrentForm(0);
}

void ToolFAPanel::OnArcFlipVertical(wxCommandEvent&)
{
    FlipCurrentForm(1);
}



void ToolFAPanel::OnSpinNumberOfDots(wxSpinEvent&)
{
    if (FormArc* arc = prv_Arc())
    {
        formTool->PushChangeFormUndo();
        arc->SetNumDots(dotsSpin->GetValue());
        arc->MoveAllPerformers();
        arc->SetHasLastSelection(false);
        RefreshView();
        UpdateToolDisplay();
    }
}

void ToolFAPanel::OnSpinInterval(wxSpinEvent&)
{
    if (FormArc* arc = prv_Arc())
    {
        formTool->PushChangeFormUndo();
        arc->SetInterval(intervalSpin->GetValue());
        arc->MoveAllPerformers();
        RefreshView();
        UpdateToolDisplay();
    }
}

void ToolFAPanel::OnSpinNumberOfSides(wxSpinEvent&)
{
    if (FormArc* arc = prv_Arc())
    {
        formTool->PushChangeFormUndo();
        int sides = sidesSpin->GetValue();
        if (sides < 2)
        {
            sidesSpin->SetValue(2);
            sides = 2;
        }
        arc->SetNumVertices(sides + 1);
        arc->SetHasLastSelection(false);
        RefreshView();
        UpdateToolDisplay();
    }
}
