// The main window's filter of every event the program handles, in every window, before any handler
// sees it:
// - a command that arrives while a mouse gesture is held (a key that is more than a modifier or a
//   letter typed without Ctrl or Alt, a menu item, a button, a control's change, the window
//   manager's close of a window) ends every held gesture first, as its release would
//   (zeq::gestures), whatever window or route the command takes;
// - key and mouse button presses, and the menus opened, are noted for the sign given to refused
//   input (zeq::refused_input).
// Letters typed without Ctrl or Alt are left to the gesture: the field view's tools read them while
// a drag goes on.
#pragma once

#include <wx/event.h>
#include <wx/eventfilter.h>

class wxKeyEvent;

class FrameInputFilter : public wxEventFilter
{
public:
    FrameInputFilter();
    ~FrameInputFilter() override;
    FrameInputFilter(const FrameInputFilter&) = delete;
    FrameInputFilter& operator=(const FrameInputFilter&) = delete;

    int FilterEvent(wxEvent& event) override;

    // Whether the key press (its code and modifiers) ends a held gesture: every key but the
    // modifiers themselves and printable characters typed without Ctrl, Alt or Meta.
    static bool KeyEndsGesture(int keyCode, int modifiers);
    // Whether the event type is a control's change of value (check box, radio button, choice,
    // combo box, list, spin box, slider, text).
    static bool IsControlChange(wxEventType type);

private:
    // Whether a control's change comes as a command: not the report of a gesture the control holds
    // itself, nor text the program writes into a box.
    static bool ControlChangeEndsGesture(const wxEvent& event);
};
