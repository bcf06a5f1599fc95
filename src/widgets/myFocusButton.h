// The timeline's small flow-selector button; the keys pressed on it go to its parent at once.
#pragma once

#include "widgets/wxSkinButton.h"

class myFocusButton : public wxSkinButton
{
public:
    myFocusButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  const wxString& name = "wxSkinButton");

private:
    void OnKeyDown(wxKeyEvent& event);

    wxDECLARE_EVENT_TABLE();
};
