// The small lock toggle of the form panels: a stretched skin check box whose disabled look is
// its unchecked image.
#pragma once

#include "widgets/wxSkinCheckBox.h"

class myLockCheck : public wxSkinCheckBox
{
public:
    myLockCheck(wxWindow* parent, wxWindowID id);
};
