// A text control that selects all its text when it gains the focus or is clicked into.
#pragma once

#include <wx/textctrl.h>

class ZeqTextCtrl : public wxTextCtrl
{
public:
    ZeqTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

private:
    void OnSetFocus(wxFocusEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
