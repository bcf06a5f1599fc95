#include "platform/CloseRequestWatch.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>
// Last: Xlib's header for extensions (its hook on the conversion of events read from the server)
// defines macros that no header after it should meet.
#include <X11/Xlibint.h>

namespace
{
using zeq::platform::CloseRequestWatch;
using Clock = std::chrono::steady_clock;

// A request to close, as it was read from the server (or, on another backend, emitted to a widget).
struct Request
{
    unsigned long xid = 0;
    const void* widget = nullptr;
    Clock::time_point read;
};

// The watches alive (GUI thread only), in the order they were made.
std::vector<CloseRequestWatch*>& Watches()
{
    static std::vector<CloseRequestWatch*> watches;
    return watches;
}
std::atomic<bool> watching {false};

// The requests read and not yet settled, and the idle source that settles them. Xlib reads events
// on whichever thread waits for the server, so these are shared under a lock.
std::mutex requestsLock;
std::vector<Request> requests;
guint settleSource = 0;

gboolean SettleAll(gpointer)
{
    std::vector<Request> read;
    {
        const std::lock_guard<std::mutex> lock(requestsLock);
        read.swap(requests);
        settleSource = 0;
    }
    for (const Request& request : read)
    {
        // A copy: a callback may end a watch.
        const std::vector<CloseRequestWatch*> watches = Watches();
        for (CloseRequestWatch* watch : watches)
            if (std::find(Watches().begin(), Watches().end(), watch) != Watches().end())
                watch->Settle(request.xid, request.widget, request.read);
    }
    return G_SOURCE_REMOVE;
}

void Add(const Request& request)
{
    if (!watching)
        return;
    const std::lock_guard<std::mutex> lock(requestsLock);
    requests.push_back(request);
    // Settled once the toolkit has handled the request: an idle source runs only after the events
    // read before it have been handed out, in whichever loop runs next (a modal dialog's, a
    // progress window's yield).
    if (settleSource == 0)
        settleSource = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &SettleAll, nullptr, nullptr);
}

// X11: every client message is seen as Xlib makes an event of it, before GDK turns a request to
// close into a "delete-event" that a dialog's grab keeps from the window.
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
Display* hookedDisplay = nullptr;
WireToEvent previousWireToEvent = nullptr;
Atom protocolsAtom = 0;
Atom deleteAtom = 0;

Bool OnWireEvent(Display* display, XEvent* event, xEvent* wire)
{
    const WireToEvent previous = previousWireToEvent != nullptr ? previousWireToEvent : &_XWireToEvent;
    const Bool made = previous(display, event, wire);
    if (made && display == hookedDisplay && event->type == ClientMessage && event->xclient.format == 32 &&
        event->xclient.message_type == protocolsAtom && static_cast<Atom>(event->xclient.data.l[0]) == deleteAtom)
        Add({event->xclient.window, nullptr, Clock::now()});
    return made;
}

// Another backend: the start of every "delete-event" emission, before any handler.
gulong hookId = 0;
guint deleteSignal = 0;

gboolean OnDeleteEvent(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count > 0 && G_VALUE_HOLDS_OBJECT(&values[0]))
        Add({0, g_value_get_object(&values[0]), Clock::now()});
    return TRUE;
}

void Listen()
{
    watching = true;
    GdkDisplay* display = gdk_display_get_default();
    if (display != nullptr && GDK_IS_X11_DISPLAY(display))
    {
        Display* xdisplay = gdk_x11_display_get_xdisplay(display);
        if (hookedDisplay == xdisplay)
            return;
        protocolsAtom = gdk_x11_get_xatom_by_name_for_display(display, "WM_PROTOCOLS");
        deleteAtom = gdk_x11_get_xatom_by_name_for_display(display, "WM_DELETE_WINDOW");
        hookedDisplay = xdisplay;
        // Kept for the process's life (another hook may be set over it): it adds nothing while no
        // watch lives.
        previousWireToEvent = XESetWireToEvent(xdisplay, ClientMessage, &OnWireEvent);
        return;
    }
    if (hookId != 0)
        return;
    deleteSignal = g_signal_lookup("delete-event", GTK_TYPE_WIDGET);
    hookId = deleteSignal != 0 ? g_signal_add_emission_hook(deleteSignal, 0, &OnDeleteEvent, nullptr, nullptr) : 0;
}

void StopListening()
{
    watching = false;
    if (hookId != 0)
        g_signal_remove_emission_hook(deleteSignal, hookId);
    hookId = 0;
    const std::lock_guard<std::mutex> lock(requestsLock);
    requests.clear();
}
} // namespace

namespace zeq::platform
{
CloseRequestWatch::CloseRequestWatch(wxTopLevelWindow& window, std::function<void()> dropped)
    : window(window), dropped(std::move(dropped))
{
    if (Watches().empty())
        Listen();
    Watches().push_back(this);
    // Bound handlers run before the window's own: a request that reaches the window is seen here.
    window.Bind(wxEVT_CLOSE_WINDOW, &CloseRequestWatch::prv_OnClose, this);
}

CloseRequestWatch::~CloseRequestWatch()
{
    window.Unbind(wxEVT_CLOSE_WINDOW, &CloseRequestWatch::prv_OnClose, this);
    Watches().erase(std::remove(Watches().begin(), Watches().end(), this), Watches().end());
    if (Watches().empty())
        StopListening();
}

bool CloseRequestWatch::prv_IsOwn(unsigned long xid, const void* widget) const
{
    GtkWidget* own = window.GetHandle();
    GdkWindow* native = own != nullptr ? gtk_widget_get_window(own) : nullptr;
    return (widget != nullptr && widget == static_cast<const void*>(own)) ||
           (xid != 0 && native != nullptr && GDK_IS_X11_WINDOW(native) && gdk_x11_window_get_xid(native) == xid);
}

bool CloseRequestWatch::IsRequestPending() const
{
    std::vector<Request> read;
    {
        const std::lock_guard<std::mutex> lock(requestsLock);
        read = requests;
    }
    return std::any_of(read.begin(), read.end(),
                       [this](const Request& request) { return prv_IsOwn(request.xid, request.widget); });
}

bool CloseRequestWatch::Settle(unsigned long xid, const void* widget, std::chrono::steady_clock::time_point read)
{
    if (!prv_IsOwn(xid, widget))
        return false;
    if (lastClose < read && dropped)
        dropped();
    return true;
}

void CloseRequestWatch::prv_OnClose(wxCloseEvent& event)
{
    lastClose = Clock::now();
    event.Skip();
}
} // namespace zeq::platform
