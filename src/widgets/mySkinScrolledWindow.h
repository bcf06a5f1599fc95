// A scrolled window of the wizard pages that paints the wizard background at its own offset, so
// that it lines up with the same background drawn on its parent (the scroll position is not
// taken into account).
#pragma once

#include <wx/scrolwin.h>

#include "widgets/SkinBackground.h"

class mySkinScrolledWindow : public wxScrolledWindow, public SkinBackground
{
public:
    mySkinScrolledWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL,
                         const wxString& name = "scrolledWindow");

    // The same picture under the skinned labels it holds.
    bool DrawSkinBackground(wxDC& dc) override;

private:
    void OnPaint(wxPaintEvent& event);

    wxDECLARE_EVENT_TABLE();
};
