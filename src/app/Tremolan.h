// The program's application object: fixes the start-up order, owns the log file, creates the main
// window (and re-creates it after a language change), hands it its start-up command, and keeps the
// version numbers and the built-in configuration map. Its services are static so that the main
// window and the tests reach them whether or not this class is the running application.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/string.h>

class DrillFrame;
class wxFileOutputStream;
class wxStdOutputStream;
class wxTranslationHelper;
class wxWindowDestroyEvent;
class wxEvtHandler;
class wxThreadEvent;

namespace zeq::http
{
struct HttpResponse;
}

namespace zeq::instance
{
class InstanceLock;
}

class Tremolan : public wxApp
{
public:
    using ReleaseNotesCallback = std::function<void(const wxString& html, const wxString& text)>;

    static constexpr int kMajor = 2;
    static constexpr int kMinor = 2;
    static constexpr int kRevision = 1;
    static constexpr int kFileFormatVersion = 32;
    // The frame-initialisation event: a button command with this id, queued to the application.
    static constexpr int kInitFrameEventId = 1;

    Tremolan();
    ~Tremolan() override;

    bool OnInit() override;
    int OnExit() override;

    // The running application when it is this class, else null (tests run their own).
    static Tremolan* Get();

    DrillFrame* GetDrillFrame() const { return _drillFrame; }
    // Lets the user choose the interface language and rebuilds the main window with it; false when
    // the choice was cancelled.
    bool SelectLanguage();
    wxTranslationHelper* GetTranslationHelper() const { return translationHelper.get(); }

    // ---- Start-up steps ----
    void InitConfigMap();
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
    static void CheckForNewVersion();
    static void CheckForNotifications();
    static void FetchVersionUpdatesFromAPI(const wxString& version, ReleaseNotesCallback callback);
    static bool SendLogToServer(int slot);

    // The handler that web requests' completions are queued to (the application object, its
    // completion handler bound once); null without an application object.
    static wxEvtHandler* GetWebRequestReceiver();
    // Dispatches a completed web request by its id.
    static void OnWebRequestComplete(wxThreadEvent& event);
    // Request 10: a parsed answer's "notifications" member goes to the main window's history
    // dialog; failures are logged and show nothing.
    static void prv_HandleNotificationHistoryResponse(const zeq::http::HttpResponse& response);

private:
    DrillFrame* prv_DoCreateFrame();
    void prv_OnInitDrillFrame(wxCommandEvent& event);
    void prv_OnFrameDestroyed(wxWindowDestroyEvent& event);

    DrillFrame* _drillFrame = nullptr;
    std::unique_ptr<wxTranslationHelper> translationHelper;
    std::unique_ptr<wxFileOutputStream> logFile;
    std::unique_ptr<wxStdOutputStream> logStream;
    std::unique_ptr<zeq::instance::InstanceLock> instanceMutex;
};
