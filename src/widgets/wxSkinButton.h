// A skinned push button: sends a button command event with its id when clicked.
#pragma once

#include "widgets/wxSkinWindow.h"

class wxSkinButton : public wxSkinWindow
{
public:
    wxSkinButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                 const wxString& name = "wxSkinButton");

protected:
    void OnClick() override;
};
