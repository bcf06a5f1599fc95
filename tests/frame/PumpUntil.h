// Runs the toolkit's event loop (and the GLib main context beneath it) until a condition holds.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include <glib.h>
#include <wx/app.h>
#include <wx/utils.h>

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
} // namespace zeq::test
