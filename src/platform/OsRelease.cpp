/*
 * Asks uname for the kernel's names and turns them into a description or a pair of version
 * numbers.
 */
#include "platform/OsRelease.h"

#include <cstdio>

#include <sys/utsname.h>

namespace zeq::platform
{
wxString OsDescription()
{
    utsname names{};
    if (uname(&names) != 0)
        return wxString();
    return wxString::FromUTF8(names.sysname) + " " + wxString::FromUTF8(names.release) + " " +
           wxString::FromUTF8(names.machine);
}

void OsVersion(int& major, int& minor)
{
    major = -1;
    minor = -1;
    utsname names{};
    if (uname(&names) != 0 || std::sscanf(names.release, "%d.%d", &major, &minor) != 2)
    {
        // A release such as "6-rc1" sets major to 6 before the match stops, so both are reset.
        major = -1;
        minor = -1;
    }
}
} // namespace zeq::platform
