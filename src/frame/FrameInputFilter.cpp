#include "frame/FrameInputFilter.h"

#include <wx/event.h>
#include <wx/tglbtn.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "foundation/HeldGestures.h"
#include "foundation/RefusedInput.h"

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
    // A window's close box (not a tool panel that a tool switch closes as a press picks).
    else if (type == wxEVT_CLOSE_WINDOW && zeq::gestures::IsAnyHeld() &&
             dynamic_cast<wxTopLevelWindow*>(event.GetEventObject()) != nullptr)
        zeq::gestures::EndAll();
    return Event_Skip;
}
