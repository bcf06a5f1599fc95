// What the main window asks of the application object: whether another instance runs, the log
// upload, the update and notification checks, the release notes, the web requests' receiver, the
// interface language. The application installs the services that reach it at start-up (tests
// install the same ones); the default services answer as a program without a web service and
// without another instance does, and change nothing.
#pragma once

#include <functional>

#include <wx/string.h>

class wxEvtHandler;

class ApplicationServices
{
public:
    using ReleaseNotesCallback = std::function<void(const wxString& html, const wxString& text)>;

    virtual ~ApplicationServices() = default;

    virtual bool IsAnotherInstanceRunning() { return false; }
    // Whether the interface language is Chinese.
    virtual bool IsChineseLocale() { return false; }
    // Lets the user choose the interface language; the choice rebuilds the main window, so it runs
    // after the handler that asked has returned.
    virtual void SelectLanguageLater() {}

    // Uploads the previous run's log; false when it was not sent.
    virtual bool SendLogToServer() { return false; }
    // Asks the web service whether a newer version exists (the answer arrives later).
    virtual void CheckForNewVersion() {}
    // Asks the web service for the notifications published since the last ones seen.
    virtual void CheckForNotifications() {}
    // The release notes of a version; the callback runs exactly once, with empty texts when the
    // notes cannot be had. The default fetches nothing and never calls back.
    virtual void FetchVersionUpdates(const wxString& version, ReleaseNotesCallback callback) {}
    // Stops a running installer download (at shutdown).
    virtual void AbandonUpdateDownload() {}
    // The handler that web requests' answers are queued to; null without one.
    virtual wxEvtHandler* GetWebRequestReceiver() { return nullptr; }

    static ApplicationServices& Instance();
    // Installs the services later calls go through (not owned; null restores the default) and
    // returns the ones installed before.
    static ApplicationServices* Install(ApplicationServices* services);
};
