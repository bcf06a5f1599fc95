// Quiets the program's status and trace logging for the benchmark program, as the application
// itself does at start-up, so log output never ends up in the timings.
#include <wx/log.h>

namespace
{
struct QuietLog
{
    QuietLog() { wxLog::SetLogLevel(wxLOG_Warning); }
} quietLog;
} // namespace
