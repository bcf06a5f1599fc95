// The panels' horizontal skinned slider, 0..max.
#pragma once

#include "widgets/wxSkinSlider.h"

class mySkinSliderHorz : public wxSkinSlider
{
public:
    // The range starts at 0, a value outside it is clamped, and wxSL_VERTICAL in style is replaced
    // by wxSL_HORIZONTAL.
    mySkinSliderHorz(wxWindow* parent, wxWindowID id, int value, int max,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = 0, const wxString& name = "wxSkinSlider");
};
