/*
 * Builds a check box without label or border from the first two shared selector images, so once
 * disabled it no longer shows whether it is checked.
 */
#include "widgets/myLockCheck.h"

#include "foundation/InterfaceBitmaps.h"

myLockCheck::myLockCheck(wxWindow* parent, wxWindowID id)
    : wxSkinCheckBox(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                     "wxSkinCheckBox")
{
    const wxImage* images = InterfaceBitmaps::Instance().selectorImages;
    SetNormalImage(images[0]);
    SetPressedImage(images[1]);
    SetDisabledImage(images[0]);
}
