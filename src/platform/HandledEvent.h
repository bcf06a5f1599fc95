// What the windowing system's event that the toolkit is handling now is: the user's own request,
// or none (a timer, an idle turn, a window's own doing). A handler far from the input (an event
// filter) tells by it a command the user gave from what the program does by itself.
#pragma once

namespace zeq::platform
{
// The window manager's request to close a window (its close box, its close key) is being handled.
bool IsCloseRequestBeingHandled();
// A key press is being handled (a key typed into a text box, say).
bool IsKeyPressBeingHandled();
} // namespace zeq::platform
