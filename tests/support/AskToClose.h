// Asks a top-level window to close as a window manager does when its close box is pressed
// (WM_DELETE_WINDOW through WM_PROTOCOLS). Header only: the test programs that send it share no
// library.
#pragma once

#include <X11/Xlib.h>

namespace zeq::test
{
inline void AskToClose(Display* display, Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
}
} // namespace zeq::test
