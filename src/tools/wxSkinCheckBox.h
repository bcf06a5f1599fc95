// A skinned check box: a click while enabled toggles it and sends a check-box command event with
// its id; it shows its pressed image while checked.
#pragma once

#include "tools/wxSkinWindow.h"

class wxSkinCheckBox : public wxSkinWindow
{
public:
    wxSkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                   const wxString& name = "wxSkinCheckBox");

    bool GetValue() const { return checked; }
    // Sets the state and repaints; sends nothing.
    void SetValue(bool value);

    State GetDrawnState() const override;

protected:
    void OnClick() override;

private:
    bool checked = false;
};
