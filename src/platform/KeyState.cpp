#include "platform/KeyState.h"

#include <algorithm>
#include <map>
#include <optional>

#include <wx/app.h>
#include <wx/defs.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <gdk/gdk.h>

namespace
{
// The held keys by their identity, each with the (normalised) code it was pressed with.
std::map<long, int>& KeyStateHeldKeys()
{
    static std::map<long, int> held;
    return held;
}

std::optional<int>& KeyStateModifiersOverride()
{
    static std::optional<int> modifiers;
    return modifiers;
}

// The modifiers of the mouse event being handled, and the event loop its handler runs in.
struct KeyStateEventModifiers
{
    bool open = false;
    int modifiers = 0;
    const void* loop = nullptr;
};

KeyStateEventModifiers& KeyStateEventScope()
{
    static KeyStateEventModifiers scope;
    return scope;
}

int KeyStateNormalise(int keyCode)
{
    if (keyCode >= 'a' && keyCode <= 'z')
        return keyCode - 'a' + 'A';
    return keyCode;
}
} // namespace

namespace zeq::keystate
{
long HeldKeyIdentity(int keyCode, unsigned rawKey)
{
    // Physical keys count from 0 up, codes from -1 down.
    return rawKey != 0 ? static_cast<long>(rawKey) : -1L - KeyStateNormalise(keyCode);
}

void KeyDown(int keyCode, unsigned rawKey)
{
    KeyStateHeldKeys()[HeldKeyIdentity(keyCode, rawKey)] = KeyStateNormalise(keyCode);
}

void KeyUp(int keyCode, unsigned rawKey)
{
    KeyStateHeldKeys().erase(HeldKeyIdentity(keyCode, rawKey));
}

void ReleaseAll()
{
    KeyStateHeldKeys().clear();
}

bool IsKeyDown(int keyCode)
{
    const int code = KeyStateNormalise(keyCode);
    return std::any_of(KeyStateHeldKeys().begin(), KeyStateHeldKeys().end(),
                       [code](const auto& held) { return held.second == code; });
}

int GetModifiers()
{
    if (const KeyStateEventModifiers& event = KeyStateEventScope();
        event.open && event.loop == wxEventLoopBase::GetActive())
        return event.modifiers;
    if (const std::optional<int>& forced = KeyStateModifiersOverride())
        return *forced;
    // Polling needs a display; a program without one holds no keys.
    const wxAppConsole* app = wxAppConsole::GetInstance();
    if (app == nullptr || !app->IsGUI())
        return wxMOD_NONE;
    return wxGetMouseState().GetModifiers();
}

bool IsOnlyCtrlDown()
{
    return GetModifiers() == wxMOD_CONTROL;
}

bool IsShiftDown()
{
    return (GetModifiers() & wxMOD_SHIFT) != 0;
}

void SetModifiersOverride(int modifiers)
{
    KeyStateModifiersOverride() = modifiers;
}

void ClearModifiersOverride()
{
    KeyStateModifiersOverride().reset();
}

EventModifiersScope::EventModifiersScope(int modifiers)
{
    KeyStateEventModifiers& scope = KeyStateEventScope();
    previousOpen = scope.open;
    previousModifiers = scope.modifiers;
    previousLoop = scope.loop;
    scope = {true, modifiers, wxEventLoopBase::GetActive()};
}

EventModifiersScope::~EventModifiersScope()
{
    KeyStateEventScope() = {previousOpen, previousModifiers, previousLoop};
}
} // namespace zeq::keystate

namespace zeq::keystate
{
int UnshiftedKeyCode(unsigned rawKeyFlags)
{
    GdkDisplay* display = gdk_display_get_default();
    GdkKeymap* keymap = display != nullptr ? gdk_keymap_get_for_display(display) : nullptr;
    if (keymap == nullptr || rawKeyFlags == 0)
        return 0;
    guint keyval = 0;
    if (!gdk_keymap_translate_keyboard_state(keymap, rawKeyFlags, static_cast<GdkModifierType>(0), 0, &keyval,
                                             nullptr, nullptr, nullptr))
        return 0;
    const guint32 character = gdk_keyval_to_unicode(gdk_keyval_to_upper(keyval));
    // Printable keys are their character (as the toolkit's codes are); others have no code here.
    return character >= 0x20 && character < 0x7F ? static_cast<int>(character) : 0;
}

int TypedKeyCode(unsigned rawKeyCode)
{
    // A key event's raw code is the key's symbol.
    const guint32 character = gdk_keyval_to_unicode(gdk_keyval_to_upper(rawKeyCode));
    return character >= 0x20 && character < 0x7F ? static_cast<int>(character) : 0;
}
} // namespace zeq::keystate
