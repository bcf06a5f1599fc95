#include "support/RealInput.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

#include <wx/window.h>

#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "support/AskToClose.h"
#include "support/XWindowProperty.h"

namespace zeq::test
{
namespace
{
KeySym SymbolOf(const std::string& name)
{
    if (name == "ctrl")
        return XK_Control_L;
    if (name == "shift")
        return XK_Shift_L;
    if (name == "alt")
        return XK_Alt_L;
    if (name.size() == 1)
        return static_cast<KeySym>(static_cast<unsigned char>(name[0]));
    return XStringToKeysym(name.c_str());
}

// What the program has asked of the X server on its own connection (a new title, a window mapped or
// moved) waits in that connection's buffer until the toolkit's event loop next runs. It is sent and
// done before this connection reads the server or sends input, so that both meet the windows as
// the program last left them.
void SyncProgram()
{
    if (GdkDisplay* own = gdk_display_get_default())
        gdk_display_sync(own);
}

// A property of 8- or 32-bit items, as bytes; empty when the window has none of that type.
std::string Property(Display* display, Window window, const char* name, Atom type)
{
    return WindowProperty(display, window, XInternAtom(display, name, False), type);
}

// The window under the given one (itself included) with that title and process id; None when none.
Window FindClient(Display* display, Window window, const std::string& title, long pid)
{
    const std::string pidBytes = Property(display, window, "_NET_WM_PID", XA_CARDINAL);
    long owner = 0;
    if (pidBytes.size() >= sizeof(long))
        std::memcpy(&owner, pidBytes.data(), sizeof(long));
    if (owner == pid &&
        Property(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False)) == title)
        return window;
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return None;
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i)
        found = FindClient(display, children[i], title, pid);
    if (children != nullptr)
        XFree(children);
    return found;
}
} // namespace

RealInput::RealInput() : display(XOpenDisplay(nullptr))
{
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (display != nullptr && !XTestQueryExtension(display, &event, &error, &major, &minor))
    {
        XCloseDisplay(display);
        display = nullptr;
    }
}

RealInput::~RealInput()
{
    if (display != nullptr)
        XCloseDisplay(display);
}

void RealInput::prv_Send(const std::string& name, bool down)
{
    const KeySym symbol = SymbolOf(name);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code != 0)
        XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
}

void RealInput::Key(const std::string& combination)
{
    if (display == nullptr)
        return;
    SyncProgram();
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (start < combination.size())
    {
        std::string::size_type plus = combination.find('+', start + 1);
        if (plus == std::string::npos)
            plus = combination.size();
        parts.push_back(combination.substr(start, plus - start));
        start = plus + 1;
    }
    for (const std::string& part : parts)
        prv_Send(part, true);
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        prv_Send(*part, false);
    XSync(display, False);
}

void RealInput::Click(int screenX, int screenY)
{
    if (display == nullptr)
        return;
    SyncProgram();
    XTestFakeMotionEvent(display, -1, screenX, screenY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

void RealInput::MoveTo(int screenX, int screenY)
{
    if (display == nullptr)
        return;
    SyncProgram();
    XTestFakeMotionEvent(display, -1, screenX, screenY, CurrentTime);
    XSync(display, False);
}

void RealInput::Press()
{
    if (display == nullptr)
        return;
    SyncProgram();
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
}

void RealInput::Release()
{
    if (display == nullptr)
        return;
    SyncProgram();
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

bool RealInput::CloseBox(const std::string& title)
{
    if (display == nullptr)
        return false;
    SyncProgram();
    const Window window = FindClient(display, DefaultRootWindow(display), title, static_cast<long>(getpid()));
    if (window == None)
        return false;
    AskToClose(display, window);
    XSync(display, False);
    return true;
}

void RealInput::ReceiveWithoutHandling()
{
    SyncProgram();
}

void RealInput::FocusNoControl(wxWindow& topLevel)
{
    if (GtkWidget* window = topLevel.GetHandle(); window != nullptr && GTK_IS_WINDOW(window))
        gtk_window_set_focus(GTK_WINDOW(window), nullptr);
}

std::string RealInput::FocusedTitle()
{
    if (display == nullptr)
        return std::string();
    SyncProgram();
    Window window = None;
    int revert = 0;
    XGetInputFocus(display, &window, &revert);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // The focus may sit on a child of the window that carries the title.
    while (window != None && window != PointerRoot)
    {
        const std::string title = Property(display, window, "_NET_WM_NAME", utf8);
        if (!title.empty())
            return title;
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int childCount = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &childCount))
            break;
        if (children != nullptr)
            XFree(children);
        if (parent == root)
            break;
        window = parent;
    }
    return std::string();
}

void RealInput::Wheel(wxWindow* window, int notchesDown)
{
    if (display == nullptr)
        return;
    SyncProgram();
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
}
} // namespace zeq::test
