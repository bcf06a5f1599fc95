// The panels' 66 x 18 push button, half the width of myPropertiesButton, with its own selected
// look.
#pragma once

#include "widgets/wxSkinButton.h"

class myPropertiesButtonHalf : public wxSkinButton
{
public:
    myPropertiesButtonHalf(wxWindow* parent, wxWindowID id, const wxString& label,
                           const wxPoint& pos = wxDefaultPosition, long style = 0,
                           const wxString& name = "wxSkinButton");

    // The selected normal, pressed and hover images, or back the plain ones; the disabled image
    // stays.
    void SetSelected(bool selected);
};
