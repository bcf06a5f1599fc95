// The program's application object: fixes the start-up order, owns the log file, creates the main
// window (and re-creates it after a language change), hands it its start-up command, and keeps the
// version numbers and the built-in configuration map. Its services are static so that the main
// window and the tests reach them whether or not this class is the running application.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>
#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "foundation/FileFormatVersion.h"

class DrillFrame;
class wxFileOutputStream;
class wxStdOutputStream;
class wxTranslationHelper;
class wxWindowDestroyEvent;
class wxEvtHandler;
class wxThreadEvent;
class wxTimer;

namespace zeq::http
{
struct HttpOptions;
struct HttpResponse;
}

namespace zeq::instance
{
class InstanceLock;
}

class ApplicationServices;

class Tremolan : public wxApp
{
public:
    using ReleaseNotesCallback = std::function<void(const wxString& html, const wxString& text)>;

    static constexpr int kMajor = zeq::version::kProgramMajor;
    static constexpr int kMinor = zeq::version::kProgramMinor;
    static constexpr int kRevision = zeq::version::kProgramRevision;
    static constexpr int kFileFormatVersion = zeq::version::kFileFormatVersion;
    // The frame-initialisation event: a button command with this id, queued to the application.
    static constexpr int kInitFrameEventId = 1;

    Tremolan();
    ~Tremolan() override;

    bool OnInit() override;
    int OnExit() override;
    // Runs an event handler; a command of the main window's own (menu, key or toolbar) is noted in
    // the log first (DrillFrame::NoteCommand).
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override;

    // The running application when it is this class, else null (tests run their own).
    static Tremolan* Get();

    DrillFrame* GetDrillFrame() const { return _drillFrame; }
    // Lets the user choose the interface language and rebuilds the main window with it; false when
    // the choice was cancelled.
    bool SelectLanguage();
    wxTranslationHelper* GetTranslationHelper() const { return translationHelper.get(); }

    // ---- Start-up steps ----
    static void InitConfigMap();
    // Rotates the log files (unless another instance runs: it writes a log of its own) and opens
    // the current one.
    void OpenLogFile();
    // Installs the log target over the open log file and writes the banner.
    void InitLogging();
    void CreateInstanceMutex();
    void ParseCommandLineArgs();
    // Copies old content folders (beside the executable) into the documents folder.
    void MoveContentDirectories();
    // Same, from an explicit source folder (the executable's folder at start).
    static void MoveContentDirectoriesFrom(const wxString& sourceRoot);

    // ---- Services ----
    static bool IsAnotherInstanceRunning();
    static wxString GetVersionString();
    // The version text of those numbers: "2.2.01" (the revision gets two digits).
    static wxString FormatVersion(int major, int minor, int revision);
    static int GetMajorVersion() { return kMajor; }
    static int GetMinorVersion() { return kMinor; }
    static int GetRevision() { return kRevision; }
    static int GetFileFormatVersion() { return kFileFormatVersion; }
    static int GetLoadedFileVersion();
    static void SetLoadedFileVersion(int version);
    // Whether the interface language is Chinese; asked once per language.
    static bool IsChineseLocale();
    // Forget the cached answer (the language changed).
    static void ResetChineseLocale();
    // True only when the configuration map holds exactly "true" for the key.
    static bool GetConfigBool(const wxString& key);
    // The key's value; empty when absent.
    static wxString GetConfigValue(const wxString& key);
    static void SetConfigValue(const wxString& key, const wxString& value);

    // ---- The web service and the log upload ----
    // Request ids of the web service's answers; the installer download has an id of its own.
    static constexpr int kUpdateRequestId = 7;
    static constexpr int kReleaseNotesRequestId = 8;
    static constexpr int kNotificationsRequestId = 9;
    static constexpr int kDownloadRequestId = 11;
    // The installer is stored under this name in the downloads folder; it is never run.
    static constexpr const char* kUpdateFileName = "Tremolan_Update.exe";
    // Downloads larger than this are stopped.
    static constexpr long long kMaxDownloadBytes = 1LL << 30;

    using Clock = std::function<wxDateTime()>;
    // Replaces the clock of the web services and the log upload; an empty one restores the system's.
    static void SetClock(Clock clock);
    static wxDateTime Now();
    // The HTTP client's options for the web service (the trusted-certificates file of the
    // configuration key "HTTP_CA_FILE" when it is set).
    static zeq::http::HttpOptions WebOptions();

    // Request 7: asks whether a newer version exists; always false (the answer arrives later).
    static bool CheckForNewVersion();
    // Request 9: the notifications published since the stored time stamp (else the last 30 days).
    static void CheckForNotifications();
    // Request 8: the release notes of a version; callback runs exactly once, with empty texts when
    // the notes cannot be had.
    static void FetchVersionUpdatesFromAPI(const wxString& version, ReleaseNotesCallback callback);
    // Uploads the previous run's log (log file 2) to the maker's FTP server; false (logged) when
    // it was not written there.
    static bool SendLogToServer();

    // Addresses of the requests, from a base address and the values they carry.
    static wxString BuildUpdateUrl(const wxString& base, int major, int minor, int revision, int osMajor,
                                   int osMinor, bool operative);
    // False when the version text is not made of three (or more) numeric pieces.
    static bool BuildReleaseNotesUrl(const wxString& base, const wxString& version, wxString& url);
    static wxString BuildNotificationsUrl(const wxString& base, int major, int minor, int revision,
                                          const wxString& since);
    // The stored time stamp when it is a valid one, else the time 30 days before now in UTC.
    static wxString NotificationsSince(const wxString& stored, const wxDateTime& now);
    // Whether a "publishDateUtc" text holds only digits, "-", ":", "T", "." and "Z" (and is not empty).
    static bool IsTimestampText(const wxString& text);
    // The remote name of a log uploaded at that time: "TremolanLog" + YYYYMMDDHHMMSS + ".log".
    static wxString RemoteLogName(const wxDateTime& time);

    // The local notification history (at most 50 entries, oldest first) in the registry value
    // "notificationHistory".
    static void StoreNotificationInHistory(const wxString& notificationJson);
    static rapidjson::Document GetNotificationHistoryFromConfig();

    // The handler that web requests' completions are queued to (the application object, its
    // completion handler bound once); null without an application object.
    static wxEvtHandler* GetWebRequestReceiver();
    // Dispatches a completed web request by its id.
    static void OnWebRequestComplete(wxThreadEvent& event);
    static void prv_HandleCheckForUpdateResponse(const zeq::http::HttpResponse& response);
    static void prv_HandleVersionUpdatesResponse(const zeq::http::HttpResponse& response);
    static void prv_HandleNotificationsResponse(const zeq::http::HttpResponse& response);
    // Request 10: a parsed answer's "notifications" member goes to the main window's history
    // dialog; failures are logged and show nothing.
    static void prv_HandleNotificationHistoryResponse(const zeq::http::HttpResponse& response);
    // The installer download: its end, and its progress (polled while it runs).
    static void prv_OnUpdateDownloadState(const zeq::http::HttpResponse& response);
    static void prv_OnUpdateDownloadData();
    // Saves the installer of an offered version from url into the downloads folder.
    static void StartUpdateDownload(const wxString& url, const wxString& version);
    static bool IsDownloadRunning();
    // Stops a running download, removing its partial file and its progress window (at shutdown).
    static void AbandonUpdateDownload();

private:
    DrillFrame* prv_DoCreateFrame();
    void prv_OnInitDrillFrame(wxCommandEvent& event);
    // Hands the main window its start-up command, once.
    void prv_QueueInitCommand();
    void prv_OnFrameDestroyed(wxWindowDestroyEvent& event);

    DrillFrame* _drillFrame = nullptr;
    // The start-up command waits for the field view's first frame, or at most kFirstFrameWaitMs.
    static constexpr int kFirstFrameWaitMs = 3000;
    bool waitedForFirstFrame = false;
    bool initCommandQueued = false;
    std::unique_ptr<wxTimer> firstFrameTimer;
    std::unique_ptr<wxTranslationHelper> translationHelper;
    std::unique_ptr<wxFileOutputStream> logFile;
    std::unique_ptr<wxStdOutputStream> logStream;
    std::unique_ptr<zeq::instance::InstanceLock> instanceMutex;
    // The application services installed before this application's, put back when it goes.
    ApplicationServices* previousServices = nullptr;
};
