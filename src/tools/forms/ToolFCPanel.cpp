/*
 * Builds the circle tool's controls, fills them from the current FormCircle and writes spin
 * changes back to it. Dot count and interval both go through ApplySpacing, whose last argument
 * says which of the two was edited. The radius and the number of sides are set on the circle
 * directly. UpdateToolDisplay is the way back from form to panel.
 */
#include "tools/forms/ToolFCPanel.h"

#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "forms/FormCircle.h"
#include "tools/forms/ToolFormCircle.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"

wxBEGIN_EVENT_TABLE(ToolFCPanel, FormToolPanel)
    EVT_SPINCTRL(FormToolPanel::kNumberOfDots, ToolFCPanel::OnSpinNumberOfDots)
    EVT_SPINCTRL(FormToolPanel::kInterval, ToolFCPanel::OnSpinInterval)
    EVT_SPINCTRL(FormToolPanel::kLength, ToolFCPanel::OnSpinRadius)
    EVT_SPINCTRL(FormToolPanel::kNumberOfSides, ToolFCPanel::OnSpinNumberOfSides)
wxEND_EVENT_TABLE()

namespace toolfcpanel
{
// A closed outline needs at least three sides. The same limit serves as the spin's minimum and as
// the check in OnSpinNumberOfSides.
constexpr int kFewestSides = 3;
} // namespace toolfcpanel

ToolFCPanel::ToolFCPanel(wxWindow* parent, ToolFormCircle* tool) : FormToolPanel(parent, tool)
{
    // The lambda places radius and sides in the global section and sets both pointers, which later
    // updates use unchecked.
    BuildSpacingPanel(0, 1, 3.0f, kFlipHorizontal, kFlipVertical,
                      [this](wxSizer* global)
                      {
                          radiusSpin = AddFloatSpinRow(global, _("Rudius (feet):"), kLength, 0.0f, 1000.0f, 0.0f,
                                                       kLockLength);
                          sidesSpin = AddIntSpinRow(global, _("Number of Sides:"), kNumberOfSides,
                                                    toolfcpanel::kFewestSides, 80, 45);
                      });
}

FormCircle* ToolFCPanel::prv_Circle()
{
    return CurrentFormAs<FormCircle>();
}

void ToolFCPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    FormCircle* circle = prv_Circle();
    // The lines below dereference circle, so they may run only once EnableForForm has accepted it.
    if (!EnableForForm(circle))
        return;
    ShowSpacing(*circle);
    radiusSpin->SetValue(circle->GetRadius() * 10.0f);
    // The circle is closed, so vertices and sides are equal in number: 45 vertices show as 45,
    // with no correction by one.
    sidesSpin->SetValue(circle->GetNumVertices());
    reverseLastButton->Enable(circle->HasLastSelection());
    ResetSlideRange(circle->GetNumDots());
    Refresh();
    Update();
}



void ToolFCPanel::OnSpinNumberOfDots(wxSpinEvent&)
{
    EditCurrentForm<FormCircle>(
        [this](FormCircle& circle)
        {
            // The true marks the dot count as the edited value; OnSpinInterval passes the same two
            // values with false.
            ApplySpacing(circle, dotsSpin->GetValue(), intervalSpin->GetValue(), true);
            circle.SetHasLastSelection(false);
        });
}

void ToolFCPanel::OnSpinInterval(wxSpinEvent&)
{
    // The dot selection made before stays usable after an interval change.
    EditCurrentForm<FormCircle>([this](FormCircle& circle)
                                { ApplySpacing(circle, dotsSpin->GetValue(), intervalSpin->GetValue(), false); });
}

void ToolFCPanel::OnSpinRadius(wxSpinEvent&)
{
    EditCurrentForm<FormCircle>(
        [this](FormCircle& circle)
        {
            circle.SetRadius(radiusSpin->GetValue());
            circle.SetHasLastSelection(false);
        });
}

void ToolFCPanel::OnSpinNumberOfSides(wxSpinEvent&)
{
    EditCurrentForm<FormCircle>(
        [this](FormCircle& circle)
        {
            int sides = sidesSpin->GetValue();
            if (sides < toolfcpanel::kFewestSides)
            {
                // An entry of 2 is raised to 3 in the spin as well, so that panel and circle
                // agree.
                sidesSpin->SetValue(toolfcpanel::kFewestSides);
                sides = toolfcpanel::kFewestSides;
            }
            circle.SetNumVertices(sides);
            circle.SetHasLastSelection(false);
        });
}
