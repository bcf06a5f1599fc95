#include "app/EntryPoint.h"

#include <cstdio>

#include "platform/NotBuiltYet.h"

namespace zeq::app
{
int Run(int argc, char** argv)
{
    // The application shell arrives with its own work; until then the program only says so.
    std::fputs("Tremolan: the application window is not available in this build yet.\n", stderr);
    NOT_BUILT_YET("Tremolan::OnInit");
}
} // namespace zeq::app
