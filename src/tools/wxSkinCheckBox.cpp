/*
 * Keeps the checked state and changes it through SetValue alone, which repaints only on a real
 * change; a click toggles first, so its event carries the new state, 1 for checked.
 */
#include "tools/wxSkinCheckBox.h"

wxSkinCheckBox::wxSkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
    : wxSkinWindow(parent, id, label, pos, size, style, name)
{
}

void wxSkinCheckBox::SetValue(bool value)
{
    if (checked == value)
        return;
    checked = value;
    Refresh(false);
}

wxSkinWindow::State wxSkinCheckBox::GetDrawnState() const
{
    return GetToggleDrawnState(checked);
}

void wxSkinCheckBox::OnClick()
{
    SetValue(!checked);
    SendCommand(wxEVT_CHECKBOX, checked ? 1 : 0);
}
