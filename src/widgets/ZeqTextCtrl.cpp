/*
 * Makes a click into an unfocused text control select its whole text, while later clicks place the
 * caret as usual.
 */
#include "widgets/ZeqTextCtrl.h"

wxBEGIN_EVENT_TABLE(ZeqTextCtrl, wxTextCtrl)
    EVT_SET_FOCUS(ZeqTextCtrl::OnSetFocus)
    EVT_LEFT_DOWN(ZeqTextCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

ZeqTextCtrl::ZeqTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name)
{
}

void ZeqTextCtrl::OnSetFocus(wxFocusEvent& event)
{
    SetSelection(-1, -1);
    event.Skip();
}

void ZeqTextCtrl::OnLeftDown(wxMouseEvent& event)
{
    // Already focused: the native handling must run, or the user could not place the caret or drag
    // a selection.
    if (HasFocus())
    {
        event.Skip();
        return;
    }
    // The event is not skipped here, since the native click would move the caret and drop the
    // selection just made.
    SetFocus();
    SetSelection(-1, -1);
}
