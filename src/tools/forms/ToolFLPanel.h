// The line tool's panel: "Global Properties" (dots, interval and length with their locks, create,
// delete, flips) and "Ordering".
#pragma once

#include "tools/forms/FormToolPanel.h"

class FormLine;
class ToolFormLine;

class ToolFLPanel : public FormToolPanel
{
public:
    ToolFLPanel(wxWindow* parent, ToolFormLine* tool);
    void UpdateToolDisplay() override;

    mySpinCtrlFloat* GetLengthSpin() const { return lengthSpin; }

private:
    FormLine* prv_Line();
    void OnSpinNumberOfDots(wxSpinEvent& event);
    void OnSpinInterval(wxSpinEvent& event);
    void OnSpinLength(wxSpinEvent& event);
    // The dot count the spin asks for, as the line can take it.
    int prv_Dots(const FormLine& line) const;

    mySpinCtrlFloat* lengthSpin = nullptr;

    wxDECLARE_EVENT_TABLE();
};
