// The sign the program gives for input it refuses (a key that would edit the drill while it
// plays): the desktop's bell (rung by the main window's services), once for each press of a key or
// a mouse button and each choice in a menu, however often the key repeats and however many handlers
// refuse it.
#pragma once

namespace zeq::refused_input
{
// Every press and release of a key, and every press of a mouse button, as the main window's event
// filter sees them: a key pressed again before its release is its auto-repeat, not a new press.
// A key is known by its physical key (the key event's raw flags) where given, as its release may
// carry another code than its press (zeq::keystate::HeldKeyIdentity).
void KeyPressed(int keyCode, unsigned rawKey = 0);
void KeyReleased(int keyCode, unsigned rawKey = 0);
// The program lost the keyboard: the releases of the keys held will not be seen.
void AllKeysReleased();
void ButtonPressed();
// A menu opened (a click on its title, its key, a context menu): the item chosen in it comes as a
// command with no press of its own that the filter could see, so the opening stands for it.
void MenuOpened();
// Gives the sign, unless the press being handled has given it already.
void Refuse();
// The signs given so far.
unsigned long SignsGiven();
} // namespace zeq::refused_input
