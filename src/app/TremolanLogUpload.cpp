// The log upload after an unclean exit: the previous run's log file goes to the maker's FTP server
// under a name made of the time of the upload, and the maker's page is told of it. The server, its
// account, the folder and the page are configuration keys whose defaults are the maker's; the
// password is handed only to the login and never written anywhere.
#include <cstdio>
#include <memory>

#include "app/Tremolan.h"
#include "foundation/AdministrationSettings.h"
#include "foundation/MiscFiles.h"
#include "foundation/MiscWeb.h"
#include "platform/FtpUpload.h"
#include "platform/Log.h"

namespace tremolanlogupload_impl
{
// Log file 2: after the rotation at start-up, the log of the run that did not end cleanly.
constexpr std::uint16_t kPreviousRunLog = 2;

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
} // namespace tremolanlogupload_impl

wxString Tremolan::RemoteLogName(const wxDateTime& time)
{
    return "TremolanLog" + time.Format("%Y%m%d%H%M%S") + ".log";
}

bool Tremolan::SendLogToServer()
{
    const char* const where = "Tremolan::SendLogToServer";
    zeq::ftp::Account account;
    account.host = GetConfigValue("LOG_FTP_HOST").ToStdString(wxConvUTF8);
    account.user = GetConfigValue("LOG_FTP_USER").ToStdString(wxConvUTF8);
    account.password = GetConfigValue("LOG_FTP_PASSWORD").ToStdString(wxConvUTF8);
    zeq::ftp::Session session(account);
    std::string error;
    if (!session.Connect(error))
    {
        ZLOG_ERROR(where, "Could not connect to the log server %s by FTP: %s", GetConfigValue("LOG_FTP_HOST"),
                   wxString::FromUTF8(error));
        return false;
    }
    const wxString remoteName = RemoteLogName(Now());

    try
    {
        const wxString answer = zeq::misc::GetMessageFromWebsite(GetConfigValue("LOG_NOTIFY_URL"), WebOptions());
        ZLOG_DEBUG(where, "emailOnLog.php result: %s", answer);
    }
    catch (const zeq::website_error& failure)
    {
        ZLOG_ERROR(where, "Sending email failed: %s", wxString::FromUTF8(failure.what()));
    }

    const wxString localPath = zeq::misc::GetZeqDocumentsDir(true) +
                               AdministrationSettings::MakeLogFileName(tremolanlogupload_impl::kPreviousRunLog);
    std::unique_ptr<std::FILE, tremolanlogupload_impl::FileCloser> local(std::fopen(localPath.fn_str(), "rb"));
    if (!local)
    {
        ZLOG_ERROR(where, "Failed to open %s", localPath);
        return false;
    }
    zeq::ftp::Step failed = zeq::ftp::Step::None;
    if (!session.Store(GetConfigValue("LOG_FTP_FOLDER").ToStdString(wxConvUTF8), remoteName.ToStdString(wxConvUTF8),
                       local.get(), failed, error))
    {
        if (failed == zeq::ftp::Step::Folder)
            ZLOG_ERROR(where, "Cannot enter the log folder on the server: %s", wxString::FromUTF8(error));
        else
            ZLOG_ERROR(where, "Cannot write %s on the server: %s", remoteName, wxString::FromUTF8(error));
        return false;
    }
    ZLOG_STATUS(where, "Wrote Log to server successfully. %s", remoteName);
    return true;
}
