/*
 * Connects the line tool's spin controls to the current line in both directions. A spin event
 * enters through the event table, and its handler changes the line inside EditCurrentForm and
 * clears the last selection. UpdateToolDisplay goes the other way and writes the line's values
 * into the controls, or disables them when there is no line.
 */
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
    // lengthSpin stays null until this callback has run, and UpdateToolDisplay uses it unchecked,
    // so the row must exist before the first refresh that finds a line.
    BuildSpacingPanel(0, 0, 3.0f, kFlipHorizontal, kFlipVertical,
                      [this](wxSizer* global) {
                          lengthSpin = AddFloatSpinRow(global, _("Length in Feet:"), kLength, 0.0f, 1000.0f, 0.0f,
                                                       kLockLength);
                      });
}

FormLine* ToolFLPanel::prv_Line()
{
    return CurrentFormAs<FormLine>();
}

void ToolFLPanel::UpdateToolDisplay()
{
    // Holds back repainting until the function returns, on the early return as well.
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



// After a spin edit the last dot selection is cleared.
void ToolFLPanel::OnSpinNumberOfDots(wxSpinEvent&)
{
    EditCurrentForm<FormLine>(
        [this](FormLine& line)
        {
            // The two spacing handlers pass the same values and differ in the last argument alone:
            // true for a dot edit, false for an interval edit.
            ApplySpacing(line, prv_Dots(line), intervalSpin->GetValue(), true);
            line.SetHasLastSelection(false);
        });
}

void ToolFLPanel::OnSpinInterval(wxSpinEvent&)
{
    EditCurrentForm<FormLine>(
        [this](FormLine& line)
        {
            ApplySpacing(line, prv_Dots(line), intervalSpin->GetValue(), false);
            line.SetHasLastSelection(false);
        });
}

void ToolFLPanel::OnSpinLength(wxSpinEvent&)
{
    EditCurrentForm<FormLine>(
        [this](FormLine& line)
        {
            line.SetLength(lengthSpin->GetValue());
            line.SetHasLastSelection(false);
        });
}

int ToolFLPanel::prv_Dots(const FormLine& line) const
{
    // With both locks on, fewer than one dot would give the line a negative length and turn it
    // round.
    const bool sizes = line.IsIntervalLocked() && line.IsNumDotsLocked();
    // With both locks on, a spin value of 0 becomes 1; with either lock off, 0 goes through
    // unchanged.
    return sizes ? std::max(dotsSpin->GetValue(), 1) : dotsSpin->GetValue();
}
