#include "support/RealInput.h"

#include <cstdlib>

#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace zeq::test
{
bool RealWheel(wxWindow* window, int notchesDown)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
    {
        XCloseDisplay(display);
        return false;
    }
    const wxPoint at = window->GetScreenPosition() + wxPoint(window->GetSize().x / 2, window->GetSize().y / 2);
    XTestFakeMotionEvent(display, -1, at.x, at.y, CurrentTime);
    // Buttons 4 and 5 are the wheel's notches away from and toward the user.
    const unsigned button = notchesDown > 0 ? 5 : 4;
    for (int i = 0; i < std::abs(notchesDown); ++i)
    {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}
} // namespace zeq::test
