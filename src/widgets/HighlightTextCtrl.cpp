/*
 * Changes the background of a text control to pale blue when the mouse enters and back to white
 * when it leaves.
 */
#include "widgets/HighlightTextCtrl.h"

wxBEGIN_EVENT_TABLE(HighlightTextCtrl, wxTextCtrl)
    EVT_ENTER_WINDOW(HighlightTextCtrl::OnEnterWindow)
    EVT_LEAVE_WINDOW(HighlightTextCtrl::OnLeaveWindow)
wxEND_EVENT_TABLE()

HighlightTextCtrl::HighlightTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                     const wxSize& size, long style, const wxValidator& validator,
                                     const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name)
{
}

void HighlightTextCtrl::OnEnterWindow(wxMouseEvent&)
{
    SetBackgroundColour(wxColour(226, 236, 255, wxALPHA_OPAQUE));
    // Setting the colour does not repaint by itself; the refresh erases the old background as
    // well.
    Refresh(true);
}

void HighlightTextCtrl::OnLeaveWindow(wxMouseEvent&)
{
    SetBackgroundColour(wxColour(255, 255, 255));
    Refresh(true);
}
