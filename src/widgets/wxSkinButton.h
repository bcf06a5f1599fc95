// A skinned push button: sends a button command event with its id when clicked, or when the space
// bar or Return is pressed while it has the keyboard focus, which it shows by a dotted frame.
#pragma once

#include "widgets/wxSkinWindow.h"

class wxKeyEvent;

class wxSkinButton : public wxSkinWindow
{
public:
    wxSkinButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                 const wxString& name = "wxSkinButton");

    // Sends the click, as a press and release of the left button over the button would.
    void Press();

protected:
    void OnClick() override;

private:
    void prv_OnKeyDown(wxKeyEvent& event);

    wxDECLARE_EVENT_TABLE();
};
