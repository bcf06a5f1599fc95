// The base of the skinned windows that are on or off (check box, radio button): drawn disabled,
// else pressed (checked) while on, else hover when there is a hover image, else normal. The space
// bar acts as a click while it has the keyboard focus.
#pragma once

#include "widgets/wxSkinWindow.h"

class wxKeyEvent;

class wxSkinToggle : public wxSkinWindow
{
public:
    bool GetValue() const { return on; }
    State GetDrawnState() const override;

protected:
    using wxSkinWindow::wxSkinWindow;

    // Sets the state and repaints; sends nothing.
    void SetState(bool value);

private:
    void prv_OnKeyDown(wxKeyEvent& event);

    bool on = false;

    wxDECLARE_EVENT_TABLE();
};
