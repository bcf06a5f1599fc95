// The panels' 132 x 18 push button, with a label; a selected look marks the button of the
// current choice among several.
#pragma once

#include "widgets/wxSkinButton.h"

class myPropertiesButton : public wxSkinButton
{
public:
    myPropertiesButton(wxWindow* parent, wxWindowID id, const wxString& label,
                       const wxPoint& pos = wxDefaultPosition, long style = 0,
                       const wxString& name = "wxSkinButton");

    // Gives a skin button the selected normal, pressed and hover images, or back the plain ones;
    // the disabled image stays. Anything but a skin button is left alone.
    static void SetSelected(wxWindow* button, bool selected);
};
