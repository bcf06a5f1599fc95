// A labelled skinned check box (a sizer, see LabelledSkinControl). Panels receive the check box's
// event through Connect.
#pragma once

#include "widgets/LabelledSkinControl.h"
#include "widgets/wxSkinCheckBox.h"

class mySkinCheckBox : public LabelledSkinControl<wxSkinCheckBox>
{
public:
    mySkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& label,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                   const wxString& name = "wxSkinCheckBox");

    // The label and the check box together.
    void Enable(bool enable);
};
