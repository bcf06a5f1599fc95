/*
 * Supplies the selector images to the shared label-and-control base, and switches both windows
 * together because the object itself is a sizer, not a window.
 */
#include "widgets/mySkinCheckBox.h"

#include "foundation/InterfaceBitmaps.h"

mySkinCheckBox::mySkinCheckBox(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
    : LabelledSkinControl(parent, id, text, pos, size, style, name,
                          InterfaceBitmaps::Instance().selectorImages)
{
}

void mySkinCheckBox::Enable(bool enable)
{
    label->Enable(enable);
    control->Enable(enable);
}
