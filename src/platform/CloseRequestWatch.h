// The window manager's requests to close a top-level window (its close box, WM_DELETE_WINDOW),
// also those the toolkit drops: while a window is disabled, as a progress window disables the
// other windows of the program, the toolkit ignores a close of it without a word.
#pragma once

#include <functional>

class wxTopLevelWindow;

namespace zeq::platform
{
// While it lives, calls requested (on the GUI thread) for every close the window manager asks of
// the window, before the toolkit handles or drops it.
class CloseRequestWatch
{
public:
    CloseRequestWatch(wxTopLevelWindow& window, std::function<void()> requested);
    ~CloseRequestWatch();
    CloseRequestWatch(const CloseRequestWatch&) = delete;
    CloseRequestWatch& operator=(const CloseRequestWatch&) = delete;

    // Called by the watch of the window whose native window received the request.
    void Notify(const void* nativeWindow) const;

private:
    wxTopLevelWindow& window;
    std::function<void()> requested;
};
} // namespace zeq::platform
