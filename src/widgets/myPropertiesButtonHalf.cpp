/*
 * The narrow counterpart of myPropertiesButton, with its own image sets; its SetSelected is a
 * member acting on this button, where the other is static and takes a window.
 */
#include "widgets/myPropertiesButtonHalf.h"

#include "foundation/InterfaceBitmaps.h"

myPropertiesButtonHalf::myPropertiesButtonHalf(wxWindow* parent, wxWindowID id, const wxString& label,
                                               const wxPoint& pos, long style, const wxString& name)
    : wxSkinButton(parent, id, label, pos, wxSize(66, 18), style, name)
{
    wxSkinWindow::InheritParentLook(*this);
    SetSkin(InterfaceBitmaps::Instance().button68Images, 4);
    SetMinSize(wxSize(66, 18));
    SetSize(GetMinSize());
}

void myPropertiesButtonHalf::SetSelected(bool selected)
{
    const InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
    const wxImage* images = selected ? bitmaps.button68SelectedImages : bitmaps.button68Images;
    // A count of 3 leaves the fourth image from SetSkin in place for both looks.
    SetImages(images, 3);
}
