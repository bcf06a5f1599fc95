/*
 * Chooses which image an on/off window shows and turns a plain space bar press into the same
 * OnClick as the mouse; the state itself changes only through SetState.
 */
#include "widgets/wxSkinToggle.h"

wxBEGIN_EVENT_TABLE(wxSkinToggle, wxSkinWindow)
    EVT_KEY_DOWN(wxSkinToggle::prv_OnKeyDown)
wxEND_EVENT_TABLE()

wxSkinWindow::State wxSkinToggle::GetDrawnState() const
{
    if (!IsEnabled())
        return StateDisabled;
    if (on)
        return StatePressed;
    if (IsHovering() && GetImage(StateHover).IsOk())
        return StateHover;
    return StateNormal;
}

void wxSkinToggle::SetState(bool value)
{
    if (on == value)
        return;
    on = value;
    Refresh(false);
}

void wxSkinToggle::prv_OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_SPACE && !event.HasAnyModifiers())
    {
        if (IsEnabled())
            OnClick();
        // Not skipped, so the space goes no further.
        return;
    }
    event.Skip();
}
