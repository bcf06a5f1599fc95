#include "widgets/wxSkinButton.h"

wxSkinButton::wxSkinButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name)
    : wxSkinWindow(parent, id, label, pos, size, style, name)
{
}

void wxSkinButton::OnClick()
{
    SendCommand(wxEVT_BUTTON, 0);
}
