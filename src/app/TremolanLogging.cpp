// The application object's log file: rotation, the log target and the banner.
#include <wx/datetime.h>
#include <wx/stdstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include "app/Tremolan.h"
#include "app/TremolanLog.h"
#include "foundation/AdministrationSettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "platform/Log.h"
#include "platform/OsRelease.h"

namespace tremolanlogging_detail
{
// A second instance writes here, so that it never renames or empties the running one's log.
const char* const kOtherInstanceLog = "TremolanLog_other.log";
} // namespace tremolanlogging_detail

// Only opens the streams; the log target is installed by InitLogging, which must run afterwards
// and checks both members.
void Tremolan::OpenLogFile()
{
    wxString path;
    if (IsAnotherInstanceRunning())
        path = zeq::misc::GetZeqDocumentsDir(true) + tremolanlogging_detail::kOtherInstanceLog;
    else
        path = GlobalSettings::Instance()->GetAdministrationSettings().GetCurrentLogFilePath(true);
    {
        // The failure is reported by InitLogging.
        wxLogNull quiet;
        // Opening for output empties a file that already exists at this path.
        logFile = std::make_unique<wxFileOutputStream>(path);
    }
    // The standard stream writes through *logFile and keeps a reference to it, so logFile has to
    // outlive logStream; the members' declaration order gives that at destruction.
    if (logFile->IsOk())
        logStream = std::make_unique<wxStdOutputStream>(*logFile);
}

// On either failure the log target already in place stays active, and the warning goes there.
void Tremolan::InitLogging()
{
    if (!logFile || !logFile->IsOk())
    {
        ZLOG_WARNING("Tremolan::InitLogging", "creating log outputfile stream failed.");
        return;
    }
    if (!logStream || logStream->fail())
    {
        ZLOG_WARNING("Tremolan::InitLogging", "creating log output stream failed.");
        return;
    }
    // SetActiveTarget hands back the previous target, which the caller then owns, hence the
    // delete. The new target holds a bare pointer to logStream, so it must be taken out of use
    // before that stream is destroyed.
    delete wxLog::SetActiveTarget(new TremolanLog(logStream.get()));
    wxLog::SetTimestamp(TremolanLog::kTimestamp);
    // Identical messages in a row are written once, followed by a count when a different one
    // arrives.
    wxLog::SetRepetitionCounting(true);

    ZLOG_STATUS("Tremolan::InitLogging", "Tremolan, drill design for marching ensembles, by Orlo Software");
    ZLOG_STATUS("Tremolan::InitLogging", "https://www.orlosoftware.com");
    ZLOG_STATUS("Tremolan::InitLogging", "support@orlosoftware.com");
    ZLOG_STATUS("Tremolan::InitLogging", "Starting Tremolan Logging...");
    ZLOG_STATUS("Tremolan::InitLogging", "Date is %s", wxDateTime::Now().Format("%c"));
    ZLOG_STATUS("Tremolan::InitLogging", "Tremolan Version: %s", GetVersionString());
    ZLOG_STATUS("Tremolan::InitLogging", "on computer running %s", zeq::platform::OsDescription());
    // These lines report no problem: one per level shows in the log which levels reach it.
    ZLOG_WARNING("Tremolan::InitLogging", "Tremolan Warning Test.");
    ZLOG_ERROR("Tremolan::InitLogging", "Tremolan Error Test.");
    ZLOG_DEBUG("Tremolan::InitLogging", "Tremolan Log Debug Test.");
    ZLOG_STATUS("Tremolan::InitLogging", "Tremolan Log Status Test.");
}
