// A plain-text map of the windows on screen, for the end-to-end tests that drive the program with
// real pointer and key input: those tests read where a control stands, then click it as a user
// would. It runs only when the environment variable TREMOLAN_WINDOW_MAP names the file to write;
// otherwise nothing of it exists.
//
// Each line is one shown window (or one tree item in sight), fields separated by tabs:
//   top-level title, class, name, label, x, y, width, height (screen pixels), state
// A text entry's label is its text; a list's label is its items joined by " | "; a window with no
// label of its own (a picture button) is labelled by its tool tip. Labels have
// their tabs and line breaks replaced by spaces. The state holds "disabled" for a window that
// takes no input, "on" for a toggle button or check box that is on and "focus" for the window
// that has the keyboard (the innermost one holding the desktop's focus widget, in the top-level
// window that has the keyboard), separated by spaces, and is empty otherwise. The first line,
// "#idle<tab>n", counts the ticks of the map's timer after which the event loop had been idle:
// once n has grown by two since input was sent, the program has handled that input and drawn what
// it changed. A frame's menu bar follows
// the frame's line: a "MenuTitle" line per menu, then its items ("MenuItem", "MenuItemDisabled",
// "MenuItemChosen" for the chosen item of a radio group, "MenuItemChecked" for a check item that is
// checked, "Submenu", "SubmenuDisabled"), named by their
// path of labels ("File > Recently Loaded > ..."), with the rectangle where
// each stands while its menu is open (empty otherwise). The main window's own accelerator table
// follows: an "Accelerator" line per key, named by the key ("Ctrl+=", "F5") and labelled with the
// command's id, with an empty rectangle. The file is replaced whole, and only when its text changes.
#pragma once

#include <memory>

#include <wx/string.h>

class wxTimer;
class wxWindow;

class WindowMap
{
public:
    // Starts the map when the environment asks for it; does nothing otherwise.
    static void StartIfAsked();
    static void Stop();

    // The map's text for the windows shown now.
    static wxString Describe();

private:
    static void prv_Write();
    // focus: the window of the top-level window that has the keyboard, or null.
    static void prv_Describe(wxWindow* window, const wxString& top, const wxWindow* focus, wxString& text);
};
