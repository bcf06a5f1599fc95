/*
 * Passes the shared radio images to the labelled-control base, which receives all the other
 * arguments unchanged; nothing else is set up here.
 */
#include "widgets/mySkinRadioButton.h"

#include "foundation/InterfaceBitmaps.h"

mySkinRadioButton::mySkinRadioButton(wxWindow* parent, wxWindowID id, const wxString& text,
                                     const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : LabelledSkinControl(parent, id, text, pos, size, style, name, InterfaceBitmaps::Instance().radioImages)
{
}
