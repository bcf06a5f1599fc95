#include "widgets/wxSkinButton.h"

#include <wx/dc.h>

// In the class's table, so that a button class whose own table takes the keys (to hand them to its
// parent) keeps them.
wxBEGIN_EVENT_TABLE(wxSkinButton, wxSkinWindow)
    EVT_SET_FOCUS(wxSkinButton::prv_OnFocus)
    EVT_KILL_FOCUS(wxSkinButton::prv_OnFocus)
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

void wxSkinButton::DrawFocus(wxDC& dc)
{
    if (!HasFocus())
        return;
    const wxSize size = GetClientSize();
    wxColour ink = GetForegroundColour();
    if (!ink.IsOk())
        ink = *wxBLACK;
    dc.SetPen(wxPen(ink, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(1, 1, size.x - 2, size.y - 2);
}

void wxSkinButton::prv_OnFocus(wxFocusEvent& event)
{
    Refresh(false);
    event.Skip();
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
