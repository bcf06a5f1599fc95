// The operating system the program runs on, as the kernel names it: read with one system call, where
// asking the "uname" command would start two processes and wait for them.
#pragma once

#include <wx/string.h>

namespace zeq::platform
{
// The system's name, release and machine, separated by spaces ("Linux 6.1.0-13-amd64 x86_64"), as
// "uname -s -r -m" prints them; empty when the kernel does not say.
wxString OsDescription();
// The first two numbers of the release ("6.1.0-13-amd64" gives 6 and 1); -1 and -1 when the release
// does not begin with two numbers.
void OsVersion(int& major, int& minor);
} // namespace zeq::platform
