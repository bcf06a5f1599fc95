#include "platform/WindowOnScreen.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace
{
// The X server's view of a native window: viewable (it and every ancestor mapped) and its size.
bool ServerShows(GdkWindow* window, int& width, int& height)
{
    if (window == nullptr || !GDK_IS_X11_WINDOW(window) || !gdk_window_has_native(window))
        return false;
    GdkDisplay* display = gdk_window_get_display(window);
    XWindowAttributes attributes{};
    gdk_x11_display_error_trap_push(display);
    const int read = XGetWindowAttributes(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(window), &attributes);
    gdk_x11_display_error_trap_pop_ignored(display);
    if (read == 0 || attributes.map_state != IsViewable)
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

// A mapped widget's allocation on the screen.
bool WidgetOnScreen(GtkWidget* widget, wxRect& rect)
{
    if (widget == nullptr || !gtk_widget_get_mapped(widget))
        return false;
    GdkWindow* window = gtk_widget_get_window(widget);
    if (window == nullptr || !gdk_window_is_viewable(window))
        return false;
    GtkAllocation allocation{};
    gtk_widget_get_allocation(widget, &allocation);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(window, &x, &y);
    // A widget with a window of its own is placed at that window's origin; one without draws into
    // its parent's window at its allocation.
    if (!gtk_widget_get_has_window(widget))
    {
        x += allocation.x;
        y += allocation.y;
    }
    rect = wxRect(x, y, allocation.width, allocation.height);
    return allocation.width > 0 && allocation.height > 0;
}

// The innermost child window of window (itself excluded) whose widget is or holds the focus widget.
wxWindow* HolderOf(const wxWindow& window, GtkWidget* focus)
{
    for (wxWindow* child : window.GetChildren())
    {
        GtkWidget* widget = child != nullptr && !child->IsTopLevel() ? child->GetHandle() : nullptr;
        if (widget == nullptr || (widget != focus && !gtk_widget_is_ancestor(focus, widget)))
            continue;
        wxWindow* inner = HolderOf(*child, focus);
        return inner != nullptr ? inner : child;
    }
    return nullptr;
}
} // namespace

namespace zeq::platform
{
bool IsWindowOnScreen(const wxWindow& window)
{
    if (!window.IsShownOnScreen())
        return false;
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&window));
    GtkWidget* topWidget = top != nullptr ? top->GetHandle() : nullptr;
    GdkWindow* topWindow = topWidget != nullptr ? gtk_widget_get_window(topWidget) : nullptr;
    int width = 0;
    int height = 0;
    // The first window of each kind is realized before the toolkit knows the window manager's frame,
    // and mapped at a placeholder size of a pixel or two before its real size follows.
    constexpr int kPlaceholder = 2;
    if (!ServerShows(topWindow, width, height) || width <= kPlaceholder || height <= kPlaceholder)
        return false;
    // The toolkit has handled the map, and the size the window manager left the window at.
    if ((gdk_window_get_state(topWindow) & GDK_WINDOW_STATE_WITHDRAWN) != 0 ||
        gtk_widget_get_allocated_width(topWidget) != width || gtk_widget_get_allocated_height(topWidget) != height)
        return false;
    // The window's own layout is done: the toolkit's size of it is the one it was given.
    GtkWidget* widget = window.GetHandle();
    if (widget != nullptr && widget != topWidget &&
        (gtk_widget_get_allocated_width(widget) != window.GetSize().x ||
         gtk_widget_get_allocated_height(widget) != window.GetSize().y))
        return false;
    const wxSize size = window.GetClientSize();
    // A window drawn by GL has an X window of its own, viewable at the window's size.
    GdkWindow* own = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    if (own != nullptr && own != topWindow && gdk_window_has_native(own) &&
        (!ServerShows(own, width, height) || width != size.x || height != size.y))
        return false;
    return size.x > kPlaceholder && size.y > kPlaceholder;
}

bool MenuTitleOnScreen(const wxMenu& menu, wxRect& rect)
{
    return WidgetOnScreen(menu.m_owner, rect);
}

bool MenuItemOnScreen(const wxMenuItem& item, wxRect& rect)
{
    return WidgetOnScreen(item.GetMenuItem(), rect);
}

wxWindow* KeyboardFocusIn(const wxWindow& topLevel)
{
    GtkWidget* top = topLevel.GetHandle();
    if (top == nullptr || !GTK_IS_WINDOW(top) || !gtk_window_has_toplevel_focus(GTK_WINDOW(top)))
        return nullptr;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top));
    return focus != nullptr ? HolderOf(topLevel, focus) : nullptr;
}
} // namespace zeq::platform
