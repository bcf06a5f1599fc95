#include "widgets/wxSkinButton.h"

// In the class's table, so that a button class whose own table takes the keys (to hand them to its
// parent) keeps them.
wxBEGIN_EVENT_TABLE(wxSkinButton, wxSkinWindow)
    EVT_KEY_DOWN(wxSkinButton::prv_OnKeyDown)
wxEND_EVENT_TABLE()

wxSkinButton::wxSkinButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name)
    : wxSkinWindow(parent, id, label, pos, size, style, name)
{
}

void wxSkinButton::Press()
{
    if (IsEnabled())
        OnClick();
}

void wxSkinButton::OnClick()
{
    SendCommand(wxEVT_BUTTON, 0);
}

void wxSkinButton::prv_OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (!event.HasAnyModifiers() && (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER))
    {
        Press();
        return;
    }
    event.Skip();
}
