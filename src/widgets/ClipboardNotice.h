// The small white pop-up that confirms a copy to the clipboard: it shows one text, stands above a
// given window (or in the middle of the display) and hides itself after 2 seconds or when the
// user clicks outside it. It stays a child of its parent after hiding.
#pragma once

#include <wx/popupwin.h>
#include <wx/timer.h>

class wxStaticText;

class ClipboardNotice : public wxPopupTransientWindow
{
public:
    static constexpr int kShowMilliseconds = 2000;
    static constexpr int kGap = 10;

    ClipboardNotice(wxWindow* parent, const wxString& text);

    // Places the notice near the window (or centred on the display when it is null) and shows it
    // without taking the focus; the timer then hides it.
    void ShowNear(wxWindow* near);

    // Top-left corner, in screen coordinates, of a notice of size notice: centred 10 pixels above
    // the window's screen rectangle; below it when that leaves the top of the screen; at x 0 when
    // it leaves the left edge and moved left to end at the display's right edge when it leaves
    // that. Without a window: centred on the display.
    static wxPoint Placement(const wxSize& notice, const wxSize& display, const wxRect* near);

    wxString GetText() const;
    const wxTimer& GetTimer() const { return timer; }
    void OnTimer(wxTimerEvent& event);

private:
    wxStaticText* label = nullptr;
    wxTimer timer;
};
