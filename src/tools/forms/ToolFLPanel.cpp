#include "tools/forms/ToolFLPanel.h"

#include <algorithm>

#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "forms/FormLine.h"
#include "tools/forms/ToolFormLine.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"

wxBEGIN_EVENT_TABLE(ToolFLPanel, FormToolPanel)
    EVT_SPINCTRL(FormToolPanel::kNumberOfDots, ToolFLPanel::OnSpinNumberOfDots)
    EVT_SPINCTRL(FormToolPanel::kInterval, ToolFLPanel::OnSpinInterval)
    EVT_SPINCTRL(FormToolPanel::kLength, ToolFLPanel::OnSpinLength)
wxEND_EVENT_TABLE()

ToolFLPanel::ToolFLPanel(wxWindow* parent, ToolFormLine* tool) : FormToolPanel(parent, tool)
{
    CreateSection0(_("Global Properties"));
    CreateSection1(_("Ordering"));
    wxSizer* global = sectionSizer[0];
    AddDotsAndIntervalRows(global, 0, 0, 3.0f);
    lengthSpin = AddFloatSpinRow(global, _("Length in Feet:"), kLength, 0.0f, 1000.0f, 0.0f, kLockLength);
    AddCreateDeleteAndFlips(global, kFlipHorizontal, kFlipVertical);
    AddOrderingControls(sectionSizer[1], true);
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}

ToolFLPanel::~ToolFLPanel() = default;

FormLine* ToolFLPanel::prv_Line()
{
    return formTool->IsCurrentFormValid() ? dynamic_cast<FormLine*>(formTool->GetCurrentForm().get()) : nullptr;
}

void ToolFLPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    FormLine* line = prv_Line();
    if (line == nullptr)
    {
        EnableFormControls(false);
        return;
    }
    if (!deleteButton->IsEnabled())
    {
        EnableFormControls(true);
        reverseLastButton->Enable(line->HasLastSelection());
    }
    ShowSpacing(*line);
    lengthSpin->SetValue(line->GetLength() * 10.0f);
    ResetSlideRange(line->GetNumDots());
    Refresh();
    Update();
}



void ToolFLPanel::OnSpinNumberOfDots(wxSpinEvent&)
{
    FormLine* line = prv_Line();
    if (line == nullptr)
        return;
    formTool->PushChangeFormUndo();
    ApplySpacing(*line, prv_Dots(*line), intervalSpin->GetValue(), true);
    prv_AfterSpinEdit();
}

void ToolFLPanel::OnSpinInterval(wxSpinEvent&)
{
    FormLine* line = prv_Line();
    if (line == nullptr)
        return;
    formTool->PushChangeFormUndo();
    ApplySpacing(*line, prv_Dots(*line), intervalSpin->GetValue(), false);
    prv_AfterSpinEdit();
}

void ToolFLPanel::OnSpinLength(wxSpinEvent&)
{
    FormLine* line = prv_Line();
    if (line == nullptr)
        return;
    formTool->PushChangeFormUndo();
    line->SetLength(lengthSpin->GetValue());
    prv_AfterSpinEdit();
}

int ToolFLPanel::prv_Dots(const FormLine& line) const
{
    // With both locks on, fewer than one dot would give the line a negative length and turn it
    // round.
    const bool sizes = line.IsIntervalLocked() && line.IsNumDotsLocked();
    return sizes ? std::max(dotsSpin->GetValue(), 1) : dotsSpin->GetValue();
}

void ToolFLPanel::prv_AfterSpinEdit()
{
    if (FormLine* line = prv_Line())
        line->SetHasLastSelection(false);
    RefreshView();
    UpdateToolDisplay();
}
