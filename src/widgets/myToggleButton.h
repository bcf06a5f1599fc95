// A bitmap toggle button made with a one-pixel image, for panels that draw it their own way.
#pragma once

#include <wx/tglbtn.h>

class myToggleButton : public wxBitmapToggleButton
{
public:
    myToggleButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);
};
