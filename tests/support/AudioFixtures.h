// Music files for the audio tests (AudioFiles.h) and a wait for a condition that playback reaches on
// SDL's mixing thread.
#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "support/AudioFiles.h"

namespace zeq::test
{
// Polls (without running the event loop) until done() holds or timeout passes; true when it held.
inline bool PollUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(10000))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Tests that open the output device use SDL's silent dummy driver unless told otherwise.
inline void UseSilentAudioDriver()
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}
} // namespace zeq::test
