/*
 * Sets up a horizontal skin slider with pictures from the shared interface bitmaps; painting,
 * dragging and events come from the base class.
 */
#include "widgets/mySkinSliderHorz.h"

#include "foundation/InterfaceBitmaps.h"

mySkinSliderHorz::mySkinSliderHorz(wxWindow* parent, wxWindowID id, int value, int max, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : wxSkinSlider(parent, id, 0, 0, max, pos, size, (style & ~wxSL_VERTICAL) | wxSL_HORIZONTAL, name)
{
    const InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
    SetTrackImage(bitmaps.hSliderImages[0]);
    SetKnobImage(bitmaps.hSliderImages[1]);
    SetDraggedKnobImage(bitmaps.hSliderImages[2]);
    // The base starts at 0, so the start value goes in here, clamped to 0..max.
    SetValue(value);
}
