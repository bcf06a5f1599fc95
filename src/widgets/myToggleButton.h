// A bitmap toggle button made with a one-pixel image, for panels that draw it their own way.
#pragma once

#include <wx/tglbtn.h>

class myToggleButton : public wxBitmapToggleButton
{
public:
    myToggleButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

    // The pictures shown while the pointer is over the toggle: one while it is off, one while it is
    // on. The toolkit shows the picture under the pointer before the one of the toggle's state, so
    // a single picture would make a toggle just clicked on look off until the pointer leaves it.
    void SetBitmapsUnderPointer(const wxBitmap& whenOff, const wxBitmap& whenOn);
    void SetValue(bool state) override;

private:
    void prv_ShowUnderPointer();
    void OnToggle(wxCommandEvent& event);

    wxBitmap underPointerOff;
    wxBitmap underPointerOn;
};
