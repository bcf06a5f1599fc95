/*
 * Keeps the hover picture of a toggle in step with its state. New pictures, a value set in code
 * and a user's click all end in prv_ShowUnderPointer, which chooses by GetValue.
 */
#include "widgets/myToggleButton.h"

#include <wx/image.h>

namespace
{
// Gives the base constructor a valid bitmap to start with.
wxBitmap OnePixel()
{
    wxImage image(1, 1);
    return wxBitmap(image);
}
} // namespace

myToggleButton::myToggleButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
    : wxBitmapToggleButton(parent, id, OnePixel(), pos, size, style, wxDefaultValidator, "check")
{
    // Ahead of the handlers of the parent, which see the event after this one.
    Bind(wxEVT_TOGGLEBUTTON, &myToggleButton::OnToggle, this);
}

void myToggleButton::SetBitmapsUnderPointer(const wxBitmap& whenOff, const wxBitmap& whenOn)
{
    underPointerOff = whenOff;
    underPointerOn = whenOn;
    prv_ShowUnderPointer();
}

void myToggleButton::SetValue(bool state)
{
    wxBitmapToggleButton::SetValue(state);
    prv_ShowUnderPointer();
}

void myToggleButton::prv_ShowUnderPointer()
{
    const wxBitmap& picture = GetValue() ? underPointerOn : underPointerOff;
    // With no valid picture for this state, the one set before stays in place.
    if (picture.IsOk())
        SetBitmapCurrent(picture);
}

void myToggleButton::OnToggle(wxCommandEvent& event)
{
    prv_ShowUnderPointer();
    // Without Skip the parent's handlers would not see the toggle.
    event.Skip();
}
