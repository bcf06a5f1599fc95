// The mouse gestures the windows hold: a drag, a rubber band or a pan whose button has not been
// released yet. A window that begins one registers how it ends (as its release would end it, at the
// last point the window handled) and forgets it at the release. A command that arrives while a
// gesture is held (a key, a menu item, a button, whatever sends it) ends every held gesture first,
// so that the command acts on the drill the gesture leaves, with the gesture's step recorded before
// its own; the moves and the release still to come then act on nothing. Everything here runs on the
// GUI thread.
#pragma once

#include <functional>

namespace zeq::gestures
{
// The owner (a window, or a part of one that holds a gesture of its own) holds a gesture that end
// ends; replaces what the owner registered before.
void Hold(const void* owner, std::function<void()> end);
// The owner's gesture has ended (its release came); nothing happens when it held none.
void Release(const void* owner);
bool IsHeld(const void* owner);
bool IsAnyHeld();
// A window's gesture held as a flag of its own, which is its owner: Begin sets the flag and holds
// the gesture that end ends; Finish clears the flag and forgets the gesture, and says whether the
// flag was set (whether the gesture was still live).
void Begin(bool& live, std::function<void()> end);
bool Finish(bool& live);
// Ends every held gesture, each once, the newest first; an ending that begins another gesture
// leaves that one held. False when none was held.
bool EndAll();
} // namespace zeq::gestures
