// A skinned radio button. Its group is the run of skin radio buttons among its siblings (other
// windows between them are skipped) that starts at one created with wxRB_GROUP and ends before
// the next such one. A click on an unset button while enabled sets it, unsets the rest of its
// group and sends one radio-button command event; a click on a set one sends nothing.
#pragma once

#include <vector>

#include "widgets/wxSkinToggle.h"

class wxSkinRadiobutton : public wxSkinToggle
{
public:
    wxSkinRadiobutton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0, const wxString& name = "wxSkinRadiobutton");

    // Sets the state and repaints; setting it also unsets the rest of the group. Sends nothing.
    void SetValue(bool value);
    // The buttons of this button's group, this one included, in sibling order.
    std::vector<wxSkinRadiobutton*> GetGroup();

protected:
    void OnClick() override;
};
