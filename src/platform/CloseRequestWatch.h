// The window manager's requests to close a top-level window (its close box, WM_DELETE_WINDOW) that
// the toolkit drops without a word: while a modal dialog runs (the dialog's grab keeps GTK from
// telling the other windows, and the toolkit's own handler refuses the request while its count of
// modal runs is up), and while the window is disabled, as a progress window disables the other
// windows of the program.
#pragma once

#include <chrono>
#include <functional>

class wxCloseEvent;
class wxTopLevelWindow;

namespace zeq::platform
{
// While it lives, calls dropped (on the GUI thread) for every close the window manager asked of the
// window that reached the window as no close event, once the toolkit has handled the request.
class CloseRequestWatch
{
public:
    CloseRequestWatch(wxTopLevelWindow& window, std::function<void()> dropped);
    ~CloseRequestWatch();
    CloseRequestWatch(const CloseRequestWatch&) = delete;
    CloseRequestWatch& operator=(const CloseRequestWatch&) = delete;

    // Whether the request, read at that time for that native window (an X window, or on another
    // backend the toplevel widget), was this watch's; if so, dropped is called unless a close event
    // has reached the window since. Called once the toolkit has handled the request.
    bool Settle(unsigned long xid, const void* widget, std::chrono::steady_clock::time_point read);
    // Whether a request to close the window has come in and is not settled yet: the toolkit has
    // yet to hand it out, or has done so and its settling waits for the event loop's next idle
    // turn (which a busy loop can hold off for long).
    bool IsRequestPending() const;

private:
    void prv_OnClose(wxCloseEvent& event);
    // Whether a request read for that native window is this watch's window's.
    bool prv_IsOwn(unsigned long xid, const void* widget) const;

    wxTopLevelWindow& window;
    std::function<void()> dropped;
    // When the last close event reached the window.
    std::chrono::steady_clock::time_point lastClose;
};
} // namespace zeq::platform
