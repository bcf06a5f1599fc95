#include "app/EntryPoint.h"

#include <wx/app.h>
#include <wx/log.h>

#include "app/Tremolan.h"
#include "platform/MimeFolders.h"
#include "platform/ProcessLocale.h"

namespace entrypoint_detail
{
wxAppConsole* CreateTremolan()
{
    return new Tremolan();
}
} // namespace entrypoint_detail

namespace zeq::app
{
int Run(int argc, char** argv)
{
    zeq::locale::SetUpProcessLocale();
    zeq::platform::SettleMimeFolders();
    // Failed toolkit assertions are neither shown nor logged, and debug and trace messages are
    // discarded for the whole run.
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    wxApp::SetInitializerFunction(&entrypoint_detail::CreateTremolan);
    return wxEntry(argc, argv);
}
} // namespace zeq::app
