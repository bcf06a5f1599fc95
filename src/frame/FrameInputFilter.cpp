#include "frame/FrameInputFilter.h"

#include <wx/event.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "foundation/HeldGestures.h"
#include "foundation/RefusedInput.h"
#include "platform/HandledEvent.h"

FrameInputFilter::FrameInputFilter()
{
    wxEvtHandler::AddFilter(this);
}

FrameInputFilter::~FrameInputFilter()
{
    wxEvtHandler::RemoveFilter(this);
}

bool FrameInputFilter::KeyEndsGesture(int keyCode, int modifiers)
{
    switch (keyCode)
    {
    case WXK_SHIFT:
    case WXK_ALT:
    case WXK_CONTROL:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_CAPITAL:
    case WXK_NUMLOCK:
    case WXK_SCROLL:
    case WXK_NONE:
        return false;
    default:
        break;
    }
    const bool typed = keyCode > WXK_SPACE && keyCode < WXK_DELETE;
    return !typed || (modifiers & (wxMOD_CONTROL | wxMOD_ALT | wxMOD_META)) != 0;
}

bool FrameInputFilter::IsControlChange(wxEventType type)
{
    return type == wxEVT_CHECKBOX || type == wxEVT_RADIOBUTTON || type == wxEVT_CHOICE || type == wxEVT_COMBOBOX ||
           type == wxEVT_LISTBOX || type == wxEVT_SPINCTRL || type == wxEVT_SPINCTRLDOUBLE || type == wxEVT_SPIN ||
           type == wxEVT_SLIDER || type == wxEVT_TEXT;
}

bool FrameInputFilter::ControlChangeEndsGesture(const wxEvent& event)
{
    auto* control = dynamic_cast<wxWindow*>(event.GetEventObject());
    // A control that holds the mouse reports its own gesture (a slider's knob dragged).
    if (control != nullptr && wxWindow::GetCapture() == control)
        return false;
    // A text box changes as the program writes it too (a panel showing a value): only text typed
    // into the box that has the keyboard is the user's.
    if (event.GetEventType() == wxEVT_TEXT)
        return control != nullptr && wxWindow::FindFocus() == control && zeq::platform::IsKeyPressBeingHandled();
    return true;
}

int FrameInputFilter::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_CHAR_HOOK)
    {
        const auto& key = static_cast<const wxKeyEvent&>(event);
        zeq::refused_input::KeyPressed(key.GetKeyCode(), key.GetRawKeyFlags());
        if (zeq::gestures::IsAnyHeld() && KeyEndsGesture(key.GetKeyCode(), key.GetModifiers()))
            zeq::gestures::EndAll();
    }
    else if (type == wxEVT_KEY_DOWN)
    {
        // While a window holds the mouse capture (as a drag does) GTK's toolkit sends no key hook,
        // only the accelerators and the key itself. The gesture ends, the capture with it, and the
        // key takes the way it takes with no capture: the hook first (where the main window's keys,
        // the nudges among them, are handled), then the key.
        auto& key = static_cast<wxKeyEvent&>(event);
        zeq::refused_input::KeyPressed(key.GetKeyCode(), key.GetRawKeyFlags());
        auto* window = dynamic_cast<wxWindow*>(key.GetEventObject());
        if (window != nullptr && zeq::gestures::IsAnyHeld() && KeyEndsGesture(key.GetKeyCode(), key.GetModifiers()))
        {
            zeq::gestures::EndAll();
            wxKeyEvent hook(wxEVT_CHAR_HOOK, key);
            if (window->HandleWindowEvent(hook) && !hook.IsNextEventAllowed())
                return Event_Processed;
        }
    }
    else if (type == wxEVT_KEY_UP)
    {
        const auto& key = static_cast<const wxKeyEvent&>(event);
        zeq::refused_input::KeyReleased(key.GetKeyCode(), key.GetRawKeyFlags());
    }
    else if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN)
        zeq::refused_input::ButtonPressed();
    else if (type == wxEVT_MENU_OPEN)
        zeq::refused_input::MenuOpened();
    else if (type == wxEVT_ACTIVATE_APP && !static_cast<const wxActivateEvent&>(event).GetActive())
        zeq::refused_input::AllKeysReleased();
    else if ((type == wxEVT_MENU || type == wxEVT_BUTTON || type == wxEVT_TOGGLEBUTTON) && zeq::gestures::IsAnyHeld())
        zeq::gestures::EndAll();
    // A control's change: a box checked, a choice made, a spin box's value (its arrows, or text
    // typed into it that it takes later or as it loses the keyboard), a slider moved, text typed.
    else if (IsControlChange(type) && zeq::gestures::IsAnyHeld() && ControlChangeEndsGesture(event))
        zeq::gestures::EndAll();
    // A window's close box, as the window manager asks for it: not a tool panel that a tool switch
    // closes as a press picks, nor a pop-up that closes itself as it loses the keyboard (to the
    // press that begins the gesture, say). A close that a command asks for (a key, a menu item, a
    // button) has ended the gestures already.
    else if (type == wxEVT_CLOSE_WINDOW && zeq::gestures::IsAnyHeld() &&
             dynamic_cast<wxTopLevelWindow*>(event.GetEventObject()) != nullptr &&
             zeq::platform::IsCloseRequestBeingHandled())
        zeq::gestures::EndAll();
    return Event_Skip;
}
