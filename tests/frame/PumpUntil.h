// Runs the toolkit's event loop (and the GLib main context beneath it) until a condition holds, or
// until a window is really on screen.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include <glib.h>
#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "platform/WindowOnScreen.h"

namespace zeq::test
{
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxTheApp->ProcessPendingEvents();
        wxYield();
        g_main_context_iteration(nullptr, FALSE);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Runs the event loop until the window can really be seen (zeq::platform::IsWindowOnScreen): under a
// window manager Show() returns before the window is mapped, placed and sized, and input posted or
// pixels read before then go astray. False when the timeout passed first.
inline bool WaitUntilOnScreen(const wxWindow* window, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    return window != nullptr && PumpUntil([window] { return zeq::platform::IsWindowOnScreen(*window); }, timeout);
}

// Shows the window's top-level window and waits until the window is on screen with the given client
// size, for tests that draw and read back a picture of that size. Under a window manager the toolkit
// learns the size of the manager's frame only once the first window of a kind is mapped, and that
// window's client area comes out smaller than asked: the top-level window is sized again then.
inline bool ShowOnScreenAtSize(wxWindow* window, const wxSize& size,
                               std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    wxWindow* top = wxGetTopLevelParent(window);
    top->Show();
    wxSize resizedFrom;
    return PumpUntil(
        [&]
        {
            if (!zeq::platform::IsWindowOnScreen(*window))
                return false;
            const wxSize now = window->GetClientSize();
            if (now == size)
                return true;
            if (now != resizedFrom)
            {
                resizedFrom = now;
                top->SetClientSize(top->GetClientSize() + size - now);
            }
            return false;
        },
        timeout);
}
} // namespace zeq::test
