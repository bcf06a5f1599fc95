// Looks up OpenGL entry points that libGL does not export under their own names (extensions), through
// the GL loader of the window system.
#pragma once

namespace zeq::platform
{
using GlProc = void (*)();
// The entry point of that name, or null when the GL loader does not know it.
GlProc GetGlProcAddress(const char* name);
} // namespace zeq::platform
