// A labelled skinned radio button (a sizer, see LabelledSkinControl). The first button of a
// group is created with wxRB_GROUP. Panels receive the radio event through Connect.
#pragma once

#include "widgets/LabelledSkinControl.h"
#include "widgets/wxSkinRadiobutton.h"

class mySkinRadioButton : public LabelledSkinControl<wxSkinRadiobutton>
{
public:
    mySkinRadioButton(wxWindow* parent, wxWindowID id, const wxString& label,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0, const wxString& name = "wxSkinRadiobutton");
};
