#include "widgets/myToggleButton.h"

#include <wx/image.h>

namespace
{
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
}
