// The state of keys held during a drag. Letter keys come from a tracker that the field view feeds
// with its key-down and key-up events (the toolkit's key polling only covers the modifiers here).
// The modifiers are those of the mouse event being handled, where a window's handler says so
// (EventModifiersScope), else polled from the toolkit where a display exists. Tests set both by
// hand.
#pragma once

namespace zeq::keystate
{
// Records a key press or release: the key event's code and its physical key (the event's raw
// flags, the hardware key; 0 where none is known). A held key is known by its physical key, so that
// its release clears it whatever code the release carries: a key pressed with Shift may say '+' as
// it goes down and '=' as it comes up after Shift, or lose its symbol when the keyboard's map
// changes meanwhile. Letters are kept case-insensitively; other codes as given.
void KeyDown(int keyCode, unsigned rawKey = 0);
void KeyUp(int keyCode, unsigned rawKey = 0);
// What tells one held key from another: its physical key where known, else its code.
long HeldKeyIdentity(int keyCode, unsigned rawKey);
// Forgets every held key (the view lost the focus, so no release will arrive).
void ReleaseAll();
// Whether the key is held according to the events fed in.
bool IsKeyDown(int keyCode);

// The modifiers held, as the toolkit's modifier bits (wxMOD_CONTROL, wxMOD_SHIFT, ...): those of the
// mouse event being handled while an EventModifiersScope is open, else those held now (none where
// no display exists).
int GetModifiers();
// Exactly Ctrl, without any other modifier.
bool IsOnlyCtrlDown();
bool IsShiftDown();

// The toolkit's key code of the key itself, without Shift: the hardware key of a key event (its
// raw flags) looked up in the keyboard map at the first level, so that Shift+5 gives '5' where the
// event's code is '%'. Letters come upper-case. 0 where no display or no such key exists.
int UnshiftedKeyCode(unsigned rawKeyFlags);
// The toolkit's key code of the character the key typed, Shift and all: a key event's raw code
// (the key's symbol) as a printable character, so that Shift+= gives '+' where the event's code is
// '='. Letters come upper-case. 0 for a key that types no printable character.
int TypedKeyCode(unsigned rawKeyCode);

// Makes the keyboard's modifiers read as the given bits instead of polling (an event's scope still
// wins over it); ClearModifiersOverride polls again.
void SetModifiersOverride(int modifiers);
void ClearModifiersOverride();

// While a window handles a mouse or wheel event, the modifiers that count are the event's: they were
// held when the button or wheel moved, and on a busy machine the keys held when the handler runs may
// be others (a Ctrl let go before a Ctrl+click is handled). The scope makes GetModifiers answer the
// event's modifiers until it closes, within the event loop that ran when it opened: a dialog's loop
// that the handler opens reads the keys again. Scopes nest; each gives back the one before.
class EventModifiersScope
{
public:
    explicit EventModifiersScope(int modifiers);
    ~EventModifiersScope();
    EventModifiersScope(const EventModifiersScope&) = delete;
    EventModifiersScope& operator=(const EventModifiersScope&) = delete;

private:
    int previousModifiers = 0;
    const void* previousLoop = nullptr;
    bool previousOpen = false;
};
} // namespace zeq::keystate
