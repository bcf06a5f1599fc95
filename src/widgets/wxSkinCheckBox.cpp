/*
 * Flips the state on a click before sending the event, so that a handler reading the box gets the
 * new value.
 */
#include "widgets/wxSkinCheckBox.h"

wxSkinCheckBox::wxSkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
    : wxSkinToggle(parent, id, label, pos, size, style, name)
{
}

void wxSkinCheckBox::OnClick()
{
    SetState(!GetValue());
    SendCommand(wxEVT_CHECKBOX, GetValue() ? 1 : 0);
}
