/*
 * Builds the arc tool's controls and carries values between them and the current FormArc.
 * UpdateToolDisplay reads the arc into the spins, the spin handlers write a value back through
 * EditCurrentForm, and the flip handlers hand an axis to FlipCurrentForm. The panel keeps no
 * pointer to the arc, so it is fetched again for every update.
 */
#include "tools/forms/ToolFAPanel.h"

#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "forms/FormArc.h"
#include "tools/forms/ToolFormArc.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"

wxBEGIN_EVENT_TABLE(ToolFAPanel, FormToolPanel)
    EVT_BUTTON(ToolFAPanel::kArcFlipHorizontal, ToolFAPanel::OnArcFlipHorizontal)
    EVT_BUTTON(ToolFAPanel::kArcFlipVertical, ToolFAPanel::OnArcFlipVertical)
    EVT_SPINCTRL(FormToolPanel::kNumberOfDots, ToolFAPanel::OnSpinNumberOfDots)
    EVT_SPINCTRL(FormToolPanel::kInterval, ToolFAPanel::OnSpinInterval)
    EVT_SPINCTRL(FormToolPanel::kNumberOfSides, ToolFAPanel::OnSpinNumberOfSides)
wxEND_EVENT_TABLE()

ToolFAPanel::ToolFAPanel(wxWindow* parent, ToolFormArc* tool) : FormToolPanel(parent, tool)
{
    // The lambda adds the sides row to the global section and sets sidesSpin, which
    // UpdateToolDisplay then uses without a null test.
    BuildSpacingPanel(1, 1, 3.0f, kArcFlipHorizontal, kArcFlipVertical,
                      [this](wxSizer* global)
                      { sidesSpin = AddIntSpinRow(global, _("Number of Sides:"), kNumberOfSides, 2, 80, 45); });
}

FormArc* ToolFAPanel::prv_Arc()
{
    return CurrentFormAs<FormArc>();
}

void ToolFAPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    FormArc* arc = prv_Arc();
    if (!EnableForForm(arc))
        return;
    ShowSpacing(*arc);
    // The arc's path is open, so it has one vertex more than it has sides: 46 vertices show as 45
    // sides.
    sidesSpin->SetValue(arc->GetNumVertices() - 1);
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
    EditCurrentForm<FormArc>(
        [this](FormArc& arc)
        {
            arc.SetNumDots(dotsSpin->GetValue());
            arc.MoveAllPerformers();
            arc.SetHasLastSelection(false);
        });
}

void ToolFAPanel::OnSpinInterval(wxSpinEvent&)
{
    EditCurrentForm<FormArc>(
        [this](FormArc& arc)
        {
            arc.SetInterval(intervalSpin->GetValue());
            // The last selection is kept here, while a new dot count or number of sides drops it.
            arc.MoveAllPerformers();
        });
}

void ToolFAPanel::OnSpinNumberOfSides(wxSpinEvent&)
{
    EditCurrentForm<FormArc>(
        [this](FormArc& arc)
        {
            int sides = sidesSpin->GetValue();
            if (sides < 2)
            {
                // A value of 1 becomes 2, which gives three vertices, and the spin is corrected to
                // match.
                sidesSpin->SetValue(2);
                sides = 2;
            }
            arc.SetNumVertices(sides + 1);
            arc.SetHasLastSelection(false);
        });
}
