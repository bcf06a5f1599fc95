// Whether a window can really be seen. Under a window manager Show() returns long before that: the
// manager maps the top-level window later and may place and size it, and until then the X server
// refuses a mouse grab on it, GL draws into nothing and the window's size is not the one it will
// have. The toolkit's IsShownOnScreen() already holds before all that.
#pragma once

class wxMenu;
class wxMenuItem;
class wxRect;
class wxWindow;

namespace zeq::platform
{
// True when the X server shows the window's top-level window (it and the manager's frame mapped),
// the toolkit has handled that map at the size the server gives the window, the window itself is
// shown with a size, and a window with an X window of its own (a GL canvas) is viewable too.
bool IsWindowOnScreen(const wxWindow& window);

// Where a menu's title stands in its menu bar, and a menu item in its open menu, in screen pixels;
// false when it is not on the screen now (the items of a closed menu, say).
bool MenuTitleOnScreen(const wxMenu& menu, wxRect& rect);
bool MenuItemOnScreen(const wxMenuItem& item, wxRect& rect);

// The window of the top-level window that holds the keyboard focus while the top-level window has
// the keyboard: the innermost child window whose widget is or holds the widget with the focus. A
// native control can keep the focus in an inner widget of its own (a drop-down choice in its
// button) that the toolkit's FindFocus() does not report. Null when no child has the focus.
wxWindow* KeyboardFocusIn(const wxWindow& topLevel);
} // namespace zeq::platform
