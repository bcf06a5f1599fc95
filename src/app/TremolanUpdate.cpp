// The update check (request 7), the offer of a newer version and the download of its installer
// into the downloads folder. The installer is saved like any file the program saves (a temporary
// file renamed over the target once it is complete) and never started: the user is told where it
// is and which version it holds.
#include <memory>
#include <optional>

#include <wx/timer.h>
#include <wx/utils.h>

#include "frame/DialogVersionUpdate.h"
#include "app/Tremolan.h"
#include "app/TremolanWebSupport.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Json.h"
#include "frame/DrillFrame.h"
#include "platform/Browser.h"
#include "platform/Folders.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/OsRelease.h"
#include "platform/PromptService.h"
#include "platform/StreamedSave.h"

namespace tremolanupdate_impl
{
// Milliseconds between two looks at the progress, ten a second.
constexpr int kPollMs = 100;

// One download at a time: the partial file, its progress window and what the user is told at the end.
struct Download
{
    wxString version;
    wxString url;
    // The request's body sink writes here through a raw pointer, so the Download must stay at its
    // heap address until the request has ended or been cancelled.
    zeq::files::StreamedSave file;
    std::unique_ptr<PromptProgress> progress;
    // An end that arrived while the cancel question was open.
    std::optional<zeq::http::HttpResponse> arrived;
    std::unique_ptr<wxTimer> poll;
    // The last percentage worked out; it is shown again while the total size is unknown.
    int lastPercent = 0;
    // True while the cancel question is open. It keeps timer ticks from asking again and makes an
    // end of the download wait in arrived.
    bool asking = false;
};

// Owns the download in progress. An empty pointer means that none is running, and
// IsDownloadRunning tests just that.
std::unique_ptr<Download>& Running()
{
    static std::unique_ptr<Download> running;
    return running;
}

// A replaced download cap; 0 for none.
long long& CapOverride()
{
    static long long cap = 0;
    return cap;
}

// Its ticks look at the progress and may open the cancel question.
class PollTimer : public wxTimer
{
public:
    void Notify() override { Tremolan::prv_OnUpdateDownloadData(); }
};

// Ends the download: closes the progress window and, unless kept, removes the partial file.
std::unique_ptr<Download> Finish()
{
    // The slot is emptied first, so IsDownloadRunning is false from here on and a second call gets
    // null. The caller decides what becomes of the file: dropping the result destroys the
    // Download, while prv_OnUpdateDownloadState keeps it to commit the file.
    std::unique_ptr<Download> download = std::move(Running());
    if (!download)
        return download;
    if (download->poll)
        download->poll->Stop();
    download->progress.reset();
    return download;
}

wxString AddressForUser(const wxString& url)
{
    return wxString::FromUTF8(zeq::http::UrlForLog(url.ToStdString(wxConvUTF8)));
}
} // namespace tremolanupdate_impl

long long tremolanweb::DownloadCap()
{
    const long long cap = tremolanupdate_impl::CapOverride();
    return cap > 0 ? cap : Tremolan::kMaxDownloadBytes;
}

void tremolanweb::SetDownloadCap(long long bytes)
{
    // Negative values are stored as 0, which DownloadCap reads as no replacement: 4096 gives a cap
    // of 4096, and -1 brings back Tremolan::kMaxDownloadBytes.
    tremolanupdate_impl::CapOverride() = bytes > 0 ? bytes : 0;
}

wxString Tremolan::BuildUpdateUrl(const wxString& base, int major, int minor, int revision, int osMajor, int osMinor,
                                  bool operative)
{
    // The base is used as it stands and should not end in a slash. For 2.5.1 on system 10.0 with
    // operative set, the query holds
    // major=2&minor=5&revision=1&os=win&osMajor=10&osMinor=0&operative=true; without it the last
    // parameter is left out, not sent as false.
    return wxString::Format("%s/update?version=1.0&major=%d&minor=%d&revision=%d&os=win&osMajor=%d&osMinor=%d%s",
                            base, major, minor, revision, osMajor, osMinor, operative ? "&operative=true" : "");
}

bool Tremolan::CheckForNewVersion()
{
    ZLOG_STATUS("Tremolan::CheckForNewVersion", "Tremolan::CheckForNewVersion");
    int osMajor = 0;
    int osMinor = 0;
    zeq::platform::OsVersion(osMajor, osMinor);
    const bool operative = GlobalSettings::Instance()->GetAdministrationSettings().GetOperative();
    const wxString url =
        BuildUpdateUrl(GetConfigValue("Vyk_API_URL"), kMajor, kMinor, kRevision, osMajor, osMinor, operative);
    if (!tremolanweb::SendRequest(url, kUpdateRequestId))
        ZLOG_ERROR("Tremolan::CheckForNewVersion", "Tremolan::CheckForNewVersion - request failed");
    // The result says nothing about the check: it is false whether or not the request went out.
    // The answer comes later, through OnWebRequestComplete, to prv_HandleCheckForUpdateResponse.
    return false;
}

// Passes the answer through a row of checks, and one that fails ends the matter with a log line
// and no message to the user. The version offered is not compared with the running one: a usable
// download address together with a version number is what makes an offer.
void Tremolan::prv_HandleCheckForUpdateResponse(const zeq::http::HttpResponse& response)
{
    const char* const where = "Tremolan::prv_HandleCheckForUpdateResponse";
    if (!response.Succeeded())
    {
        ZLOG_ERROR(where, "Tremolan::prv_HandleCheckForUpdateResponse - Error checking for update - %s",
                   tremolanweb::FailureText(response));
        return;
    }
    ZLOG_STATUS(where, "Website version message: %d bytes", int(response.body.size()));
    wxString version;
    wxString url;
    wxString html;
    wxString text;
    try
    {
        rapidjson::Document answer;
        if (!tremolanweb::ParseAnswer(response, where, "ERROR: the JSON document is not well-formed", answer))
            return;
        // Takes the place of a missing or wrongly typed TremolanUpdateResponse. The lookups below
        // then find nothing, the address stays empty and the answer ends as "No update needed". It
        // is static so that the reference to it stays valid.
        static const rapidjson::Value none(rapidjson::kObjectType);
        const rapidjson::Value* found = zeq::json::ObjectMember(answer, "TremolanUpdateResponse");
        const rapidjson::Value& update = found != nullptr && found->IsObject() ? *found : none;
        // A missing key is noted for the log and does not stop the handling by itself.
        for (const char* key : {"version", "downloadUrl", "filename", "releaseNotes", "releaseNotesHtml"})
            if (zeq::json::Member(update, key) == nullptr)
                ZLOG_DEBUG(where, "Tremolan::CheckForNewVersion: Missing '%s' key in response", key);
        url = tremolanweb::TextMember(update, "downloadUrl");
        html = tremolanweb::TextMember(update, "releaseNotesHtml");
        text = tremolanweb::TextMember(update, "releaseNotes");
        ZLOG_DEBUG(where, "Tremolan::CheckForNewVersion: protocolVersion=%s, updateDownloadLocation=%s, filename=%s",
                   tremolanweb::TextMember(update, "version"), tremolanupdate_impl::AddressForUser(url),
                   tremolanweb::TextMember(update, "filename"));
        // TextMember gives empty text for an absent, null or non-text member, so all of these
        // count as no update.
        if (url.empty())
        {
            ZLOG_DEBUG(where, "Tremolan::CheckForNewVersion: No update needed");
            return;
        }
        // The address comes from the answer and is later given to the HTTP client, so other
        // schemes are turned away before the user sees an offer.
        if (!zeq::browser::IsWebAddress(url))
        {
            ZLOG_WARNING(where, "The offered download is not an http or https address; no update is offered");
            return;
        }
        int major = 0;
        int minor = 0;
        int revision = 0;
        zeq::json::ReadInt(update, "major", major);
        zeq::json::ReadInt(update, "minor", minor);
        zeq::json::ReadInt(update, "revision", revision);
        // The numbers start at 0, so three zeros stand for a version that was not given. An answer
        // with just minor = 4 passes as 0, 4, 0.
        if (major == 0 && minor == 0 && revision == 0)
        {
            ZLOG_DEBUG(where, "Tremolan::CheckForNewVersion: No version information available");
            return;
        }
        version = FormatVersion(major, minor, revision);
        ZLOG_DEBUG(where, "Tremolan::CheckForNewVersion: versionString=%s", version);
    }
    catch (const std::exception& error)
    {
        ZLOG_ERROR(where, "Error parsing update response: %s", wxString::FromUTF8(error.what()));
        return;
    }
    DialogVersionUpdate offer(nullptr, version, html, text, wxID_ANY,
                              _("Tremolan New Version Available") + " v" + version, wxDefaultPosition,
                              wxSize(900, 700), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, true,
                              _("Would you like to download it now?"));
    if (PromptService::Instance().ShowDialog(offer) != wxID_YES)
        return;
    // The main window was closed while the offer was up: the program ends, and no progress window
    // opens over the close (the download would be abandoned by the shutdown).
    if (DrillFrame* frame = tremolanweb::CurrentFrame(); frame != nullptr && frame->IsCloseHeld())
    {
        ZLOG_STATUS("Tremolan::prv_HandleCheckForUpdateResponse", "The main window closes: no download is started");
        return;
    }
    StartUpdateDownload(url, version);
}

bool Tremolan::IsDownloadRunning()
{
    return tremolanupdate_impl::Running() != nullptr;
}

void Tremolan::AbandonUpdateDownload()
{
    if (!IsDownloadRunning())
        return;
    HttpClient::Instance().Cancel(kDownloadRequestId);
    // The result is dropped, which destroys the Download. The request is cancelled before that
    // because its sink points into the Download's file. If the cancel question is open,
    // prv_OnUpdateDownloadData finds the slot empty when it returns.
    tremolanupdate_impl::Finish();
}

void Tremolan::StartUpdateDownload(const wxString& url, const wxString& version)
{
    using tremolanupdate_impl::Download;
    const char* const where = "Tremolan::StartUpdateDownload";
    if (IsDownloadRunning())
    {
        ZLOG_WARNING(where, "A download is running already");
        return;
    }
    // Held locally until the file is open and the progress window exists; a return before the move
    // into the slot destroys it and leaves no download running.
    auto download = std::make_unique<Download>();
    download->version = version;
    download->url = url;
    std::string error;
    if (!download->file.Open(zeq::folders::DownloadsDir() + wxFILE_SEP_PATH + kUpdateFileName, error))
    {
        ZLOG_ERROR(where, "Download failed: %s", wxString::FromUTF8(error));
        return;
    }

    zeq::http::HttpOptions options = WebOptions();
    options.maxBodyBytes = static_cast<std::size_t>(tremolanweb::DownloadCap());
    // One hour for the whole transfer: 60 * 60 * 1000 = 3,600,000 ms.
    options.totalTimeoutMs = 60L * 60L * 1000L;
    // Taken before the Download moves into the slot. Moving the unique_ptr changes the owner, not
    // the object's address, so the pointer stays good.
    zeq::files::StreamedSave* file = &download->file;
    options.bodySink = [file](const char* data, std::size_t size) { return file->Write(data, size); };

    PromptProgressRequest request;
    request.title = _("Downloading Update");
    request.message = _("Downloading Tremolan update...");
    request.maximum = 100;
    request.canCancel = true;
    download->progress = PromptService::Instance().StartProgress(request);
    download->poll = std::make_unique<tremolanupdate_impl::PollTimer>();
    // The slot is filled before the request starts, so that the progress look and the end of the
    // request find the download there.
    tremolanupdate_impl::Running() = std::move(download);

    wxEvtHandler* receiver = GetWebRequestReceiver();
    if (receiver == nullptr ||
        !HttpClient::Instance().Get(receiver, url.ToStdString(wxConvUTF8), kDownloadRequestId, options))
    {
        tremolanupdate_impl::Finish();
        ZLOG_ERROR(where, "Download failed: %s", "the request could not be created");
        return;
    }
    // The first look at the progress is made at once, so the window can be cancelled before any data.
    prv_OnUpdateDownloadData();
    // Looked up again because the first look may have ended in a cancel, which empties the slot
    // and destroys the Download.
    if (Download* running = tremolanupdate_impl::Running().get())
        running->poll->Start(tremolanupdate_impl::kPollMs);
}

// Called once by StartUpdateDownload and then by the timer. It shows the progress and, when the
// window reports a cancel, asks the user to confirm it; events go on being handled during that
// question, so the download can change under it.
void Tremolan::prv_OnUpdateDownloadData()
{
    using tremolanupdate_impl::Download;
    Download* download = tremolanupdate_impl::Running().get();
    if (download == nullptr || download->asking || !download->progress)
        return;
    zeq::http::HttpProgress progress;
    // An unknown size would mean dividing by zero, so the old percentage is kept. Multiplying
    // first keeps the fraction: 30,000,000 of 120,000,000 bytes gives 25, where dividing first
    // would give 0.
    if (HttpClient::Instance().GetProgress(kDownloadRequestId, progress) && progress.expected > 0)
        download->lastPercent = static_cast<int>(progress.received * 100 / progress.expected);
    // Held below the maximum of 100, since the file still has to be committed after the last byte:
    // a full transfer shows 99 until Finish closes the window.
    if (download->progress->Update(std::min(download->lastPercent, 99), _("Downloading Tremolan update...")))
        return;
    download->asking = true;
    const int answer = PromptService::Instance().ShowMessage(
        _("Do you really want to cancel?"), _("Tremolan Update"), wxYES_NO | wxICON_QUESTION);
    // The download may have ended while the question was open.
    download = tremolanupdate_impl::Running().get();
    // An ordinary end waits in arrived while asking is set, so an empty slot here means that
    // AbandonUpdateDownload ran. The earlier pointer would then point to a destroyed object.
    if (download == nullptr)
        return;
    download->asking = false;
    // Yes counts even if the end has arrived meanwhile: the waiting response is dropped along with
    // the Download.
    if (answer == wxYES)
    {
        // The partial file goes with the download.
        HttpClient::Instance().Cancel(kDownloadRequestId);
        tremolanupdate_impl::Finish();
        ZLOG_STATUS("Tremolan::prv_OnUpdateDownloadData", "The update download was cancelled");
        return;
    }
    download->progress->Resume();
    if (download->arrived)
    {
        // Copied because the call below takes the Download, with arrived inside it, out of the
        // slot and destroys it. asking is false again by now, or the end would be put off once
        // more.
        const zeq::http::HttpResponse arrived = *download->arrived;
        prv_OnUpdateDownloadState(arrived);
    }
}

// Brings the download to its end, whether it succeeded or failed. It is called by
// OnWebRequestComplete, or by prv_OnUpdateDownloadData for an end that had to wait for the cancel
// question.
void Tremolan::prv_OnUpdateDownloadState(const zeq::http::HttpResponse& response)
{
    const char* const where = "Tremolan::prv_OnUpdateDownloadState";
    // Cancelled meanwhile: nothing to do. While the cancel question is open the end waits for it.
    if (!IsDownloadRunning())
        return;
    if (tremolanupdate_impl::Running()->asking)
    {
        tremolanupdate_impl::Running()->arrived = response;
        return;
    }
    // Takes the download out of the slot and closes its progress window before the closing message
    // opens. The local pointer keeps the file, version and address usable until this method
    // returns.
    std::unique_ptr<tremolanupdate_impl::Download> download = tremolanupdate_impl::Finish();
    if (!response.Succeeded())
    {
        ZLOG_ERROR(where, "Download failed: %s", tremolanweb::FailureText(response));
        return;
    }
    std::string error;
    // Until this succeeds there is just the partial file, and the returns above and below let it
    // go with the local Download. The user is told of the installer after the commit, so the path
    // in the message names a finished file.
    if (!download->file.Commit(error))
    {
        ZLOG_ERROR(where, "Download failed: %s", wxString::FromUTF8(error));
        return;
    }
    ZLOG_STATUS(where, "Saved the installer of version %s as %s", download->version, download->file.Target());
    PromptService::Instance().ShowMessage(
        wxString::Format(_("Tremolan %s has been downloaded to:\n%s\n\nfrom %s\n\nClose Tremolan before you "
                           "install the new version."),
                         download->version, download->file.Target(), tremolanupdate_impl::AddressForUser(download->url)),
        _("Tremolan Update"), wxOK | wxICON_INFORMATION, tremolanweb::CurrentFrame());
}
