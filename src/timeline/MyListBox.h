// The list of the timeline's performer-focus pop-up. The first loss of the keyboard focus after it
// is made is ignored (the pop-up takes the focus from it once as it opens); a later one, or a
// choice, closes the pop-up.
#pragma once

#include <wx/listbox.h>

class MyListBox : public wxListBox
{
public:
    MyListBox(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    bool IsIgnoringNextFocusLoss() const { return ignoreNextFocusLoss; }
    void OnKillFocus(wxFocusEvent& event);
    void OnSelectionChanged(wxCommandEvent& event);

private:
    bool ignoreNextFocusLoss = true;

    wxDECLARE_EVENT_TABLE();
};
