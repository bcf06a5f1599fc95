// A small skinned button with an arrow (0 up, 1 down, 2 left, 3 right) or, for 4, a plain
// 20-pixel button; at least 20 x 18.
#pragma once

#include "widgets/wxSkinButton.h"

class myButtonArrow : public wxSkinButton
{
public:
    enum Arrow
    {
        Up,
        Down,
        Left,
        Right,
        Plain
    };

    myButtonArrow(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                  const wxSize& size, long style, int arrow, const wxString& name = "wxSkinButton");
};
