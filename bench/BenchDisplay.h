// Starts the toolkit with a display once for the benchmarks whose readers make fonts.
#pragma once

#include <wx/app.h>
#include <wx/init.h>

namespace zeq::bench
{
// False when there is no display (run such benchmarks under xvfb-run).
inline bool HaveDisplay()
{
    static const bool started = [] {
        static int argc = 1;
        static char name[] = "tremolan_bench";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp());
        return wxEntryStart(argc, argv);
    }();
    return started;
}
} // namespace zeq::bench
