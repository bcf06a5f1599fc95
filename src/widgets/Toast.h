// A short notice over a window: a dark 300 x 80 panel with a message and a close mark "X",
// 24 pixels in from the bottom-right corner of the parent's client area. A message too long for
// that is broken into lines and the toast grows taller to show it whole. It closes itself after
// 186 ticks of its 30 ms timer (about 5.6 s) or when the "X" is pressed. The creator keeps no
// pointer: the toast destroys itself, later, from the event loop, with its timer stopped first,
// so no timer event reaches a closing or destroyed toast.
#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

class wxGenericStaticText;

class Toast : public wxPanel
{
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 80;
    static constexpr int kMargin = 24;
    static constexpr int kTickMilliseconds = 30;
    static constexpr int kTextBorder = 15;

    Toast(wxWindow* parent, const wxString& message);
    ~Toast() override;

    void OnTimer(wxTimerEvent& event);

    int GetFade() const { return fade; }
    int GetTicks() const { return ticks; }
    // True once the toast stopped its timer and waits to be destroyed.
    bool IsClosing() const { return closing; }
    const wxTimer& GetTimer() const { return timer; }
    wxGenericStaticText* GetCloseMark() const { return closeMark; }

private:
    void OnCloseMark(wxMouseEvent& event);
    // Stops the timer and destroys the toast once the present event has been handled.
    void BeginClosing();

    wxTimer timer;
    int fade = 230;
    int ticks = 0;
    bool closing = false;
    wxGenericStaticText* closeMark = nullptr;
};
