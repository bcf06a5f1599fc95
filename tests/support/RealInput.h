// Real X input for the display tests: keys and pointer clicks sent through the XTest extension to
// the test's own X server, which hands them to whichever window the window manager has focused, as
// it does a user's. What the toolkit then makes of them (its accelerators, the focused control's
// key handling, a button's toggle) is the program's own path, not an event a test posted.
// What the program has asked of the X server so far (a title, a window mapped or moved) reaches it
// before each input or look at the windows; the input is sent at once, and the test then runs the
// event loop until what it waits for holds.
#pragma once

#include <string>

class wxWindow;
typedef struct _XDisplay Display;

namespace zeq::test
{
class RealInput
{
public:
    RealInput();
    ~RealInput();
    RealInput(const RealInput&) = delete;
    RealInput& operator=(const RealInput&) = delete;

    // False when there is no X server or it lacks the XTest extension.
    bool Ok() const { return display != nullptr; }
    // A key combination such as "ctrl+shift+5", "alt+l", "Escape": the named keys go down in order
    // and come up in the reverse order. Single characters are their keys ("5", not "%"), so
    // "ctrl+shift+5" is what a user's hand does for Ctrl+Shift+5.
    void Key(const std::string& combination);
    // A left click at a point of the screen.
    void Click(int screenX, int screenY);
    // The pointer moved to a point of the screen, and the left button pressed or released there:
    // a drag, one step at a time.
    void MoveTo(int screenX, int screenY);
    void Press();
    void Release();
    // Moves the pointer to the middle of the window and rolls the wheel by that many notches toward
    // the user (negative: away from the user).
    void Wheel(wxWindow* window, int notchesDown);
    // Asks this program's top-level window of that title to close, as the window manager does when
    // its close box is clicked (WM_DELETE_WINDOW); false when the program has no such window.
    bool CloseBox(const std::string& title);
    // The title of the top-level window that has the X input focus; empty when none has.
    std::string FocusedTitle();
    // Reads what the X server has sent the program so far (a close request, say) into the
    // toolkit's connection by a round trip on it, without a turn of the event loop: it has come in,
    // and nothing has handed it out yet.
    static void ReceiveWithoutHandling();
    // Leaves no control of the top-level window with the keyboard, the window itself still active
    // (as a window that was disabled and enabled again is left).
    static void FocusNoControl(wxWindow& topLevel);

private:
    void prv_Send(const std::string& name, bool down);
    Display* display = nullptr;
};
} // namespace zeq::test
