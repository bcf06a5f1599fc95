// A skinned check box: a click while enabled toggles it and sends a check-box command event with
// its id and the new state; it shows its pressed image while checked.
#pragma once

#include "widgets/wxSkinToggle.h"

class wxSkinCheckBox : public wxSkinToggle
{
public:
    wxSkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                   const wxString& name = "wxSkinCheckBox");

    // Sets the state and repaints; sends nothing.
    void SetValue(bool value) { SetState(value); }

protected:
    void OnClick() override;
};
