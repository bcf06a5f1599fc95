// Input through the X server's test extension, as a user's mouse gives it: the toolkit and the
// native widgets see it as they see a user's and apply their own handling to it, which events
// posted to a window skip. For the display tests, which run on an X display of their own.
#pragma once

class wxWindow;

namespace zeq::test
{
// Moves the pointer to the middle of the window and rolls the wheel by that many notches toward
// the user (negative: away from the user). False without an X display or its test extension.
bool RealWheel(wxWindow* window, int notchesDown);
} // namespace zeq::test
