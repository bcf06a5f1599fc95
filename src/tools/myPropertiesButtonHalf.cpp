/*
 * A skinned button of fixed size, 66 by 18, that shows its selected state by swapping its image
 * set.
 */
#include "tools/myPropertiesButtonHalf.h"

#include "foundation/InterfaceBitmaps.h"

myPropertiesButtonHalf::myPropertiesButtonHalf(wxWindow* parent, wxWindowID id, const wxString& label,
                                               const wxPoint& pos, long style, const wxString& name)
    : wxSkinButton(parent, id, label, pos, wxSize(66, 18), style, name)
{
    wxSkinWindow::InheritParentLook(*this);
    const InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
    SetImages(bitmaps.button68Images, 4);
    SetShape(bitmaps.button68Images[0]);
    SetSize(wxSize(66, 18));
    SetMinSize(wxSize(66, 18));
}

// Only the images change; the shape and size set in the constructor stay, so both image sets have
// to fit that outline.
void myPropertiesButtonHalf::SetSelected(bool selected)
{
    const InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
    const wxImage* images = selected ? bitmaps.button68SelectedImages : bitmaps.button68Images;
    SetImages(images, 3);
}
