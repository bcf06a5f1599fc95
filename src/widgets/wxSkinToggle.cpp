#include "widgets/wxSkinToggle.h"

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
