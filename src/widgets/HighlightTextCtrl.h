// The text control used to edit print text boxes in place: it lights up while the mouse is over it.
#pragma once

#include <wx/textctrl.h>

class HighlightTextCtrl : public wxTextCtrl
{
public:
    HighlightTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                      const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

    void OnEnterWindow(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
