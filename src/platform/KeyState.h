// The state of keys held during a drag. Letter keys come from a tracker that the field view feeds
// with its key-down and key-up events (the toolkit's key polling only covers the modifiers here);
// the modifiers are polled from the toolkit where a display exists. Tests set both by hand.
#pragma once

namespace zeq::keystate
{
// Records a key press or release. Letters are kept case-insensitively; other codes as given.
void KeyDown(int keyCode);
void KeyUp(int keyCode);
// Forgets every held key (the view lost the focus, so no release will arrive).
void ReleaseAll();
// Whether the key is held according to the events fed in.
bool IsKeyDown(int keyCode);

// The modifiers held now, as the toolkit's modifier bits (wxMOD_CONTROL, wxMOD_SHIFT, ...); none
// where no display exists.
int GetModifiers();
// Exactly Ctrl, without any other modifier.
bool IsOnlyCtrlDown();
bool IsShiftDown();

// The toolkit's key code of the key itself, without Shift: the hardware key of a key event (its
// raw flags) looked up in the keyboard map at the first level, so that Shift+5 gives '5' where the
// event's code is '%'. Letters come upper-case. 0 where no display or no such key exists.
int UnshiftedKeyCode(unsigned rawKeyFlags);

// Makes GetModifiers answer the given bits instead of polling; ClearModifiersOverride polls again.
void SetModifiersOverride(int modifiers);
void ClearModifiersOverride();
} // namespace zeq::keystate
