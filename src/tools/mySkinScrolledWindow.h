// A scrolled window of the wizard pages that paints the wizard background at its own offset, so
// that it lines up with the same background drawn on its parent (the scroll position is not
// taken into account).
#pragma once

#include <wx/scrolwin.h>

class mySkinScrolledWindow : public wxScrolledWindow
{
public:
    mySkinScrolledWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL,
                         const wxString& name = "scrolledWindow");

private:
    void OnPaint(wxPaintEvent& event);

    wxDECLARE_EVENT_TABLE();
};
