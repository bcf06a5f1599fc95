// Loads the OpenGL driver's libraries on a thread of their own while the program starts. The first
// GL canvas otherwise loads them itself, on the GUI thread: the window-system vendor library, the
// driver and the compiler library the driver is built on (over 100 MB to map and relocate). Loaded
// here first, they are already in the process when the canvas asks for them. The dynamic loader
// lets one thread load at a time, so the GUI thread waits whenever it opens a library meanwhile:
// start this once the toolkit has started (it opens modules of its own as it starts). The image
// readers of the toolkit that the main window's bitmaps need are loaded first, for the same reason.
#pragma once

#include <thread>

namespace zeq::platform
{
class GlDriverPreload
{
public:
    // Starts loading; nothing is reported, and a library that is not installed is simply skipped.
    GlDriverPreload();
    // Waits for the loading to end. The libraries stay loaded for the rest of the run.
    ~GlDriverPreload();
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

private:
    std::thread worker;
};
} // namespace zeq::platform
