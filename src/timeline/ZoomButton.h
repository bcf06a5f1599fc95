// The timeline panel's zoom button: a left click zooms the strip in by 6 steps about its middle, a
// right click zooms it out by 6.
#pragma once

#include <wx/bmpbuttn.h>

class PanelTimeline;

class ZoomButton : public wxBitmapButton
{
public:
    explicit ZoomButton(PanelTimeline* owner);

private:
    void OnLeft(wxMouseEvent& event);
    void OnRight(wxMouseEvent& event);

    PanelTimeline* owner;

    wxDECLARE_EVENT_TABLE();
};
