/*
 * Builds a fixed-size push button from the shared button images and lets panels mark the current
 * choice by swapping images; no selected flag is stored here.
 */
#include "widgets/myPropertiesButton.h"

#include "foundation/InterfaceBitmaps.h"

myPropertiesButton::myPropertiesButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                       const wxPoint& pos, long style, const wxString& name)
    : wxSkinButton(parent, id, label, pos, wxSize(132, 18), style, name)
{
    wxSkinWindow::InheritParentLook(*this);
    SetSkin(InterfaceBitmaps::Instance().buttonImages, 4);
    SetMinSize(wxSize(132, 18));
    SetSize(GetMinSize());
}

void myPropertiesButton::SetSelected(wxWindow* window, bool selected)
{
    // The cast also yields null for a null window, so a failed lookup can be passed in directly.
    auto* button = dynamic_cast<wxSkinButton*>(window);
    if (button == nullptr)
        return;
    const InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
    const wxImage* images = selected ? bitmaps.buttonSelectedImages : bitmaps.buttonImages;
    // Only the first three of the four images set by the constructor are replaced, so deselecting
    // needs no disabled image either.
    button->SetImages(images, 3);
}
