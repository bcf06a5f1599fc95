/*
 * Dresses a skin button in one of five arrow image sets, chosen once at construction.
 */
#include "widgets/myButtonArrow.h"

#include <algorithm>

#include "foundation/InterfaceBitmaps.h"

myButtonArrow::myButtonArrow(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                             const wxSize& size, long style, int arrow, const wxString& name)
    : wxSkinButton(parent, id, label, pos, size, style, name)
{
    // An arrow outside 0 to 4 is clamped before it indexes the table: -1 gives Up, 7 gives Plain.
    const wxImage* images = InterfaceBitmaps::Instance().arrowImages[std::clamp(arrow, 0, int(Plain))];
    SetSkin(images, 4);
    SetMinSize(wxSize(20, 18));
}
