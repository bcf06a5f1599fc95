// The application object's services that the main window uses: the single-instance check, the
// web checks, the log upload, the version and the built-in configuration map.
#pragma once

#include <functional>

#include <wx/string.h>

class wxEvtHandler;
class wxThreadEvent;

namespace zeq::http
{
struct HttpResponse;
}

class Tremolan
{
public:
    using ReleaseNotesCallback = std::function<void(const wxString& html, const wxString& text)>;

    static bool IsAnotherInstanceRunning();
    static void CheckForNewVersion();
    static void CheckForNotifications();
    static void FetchVersionUpdatesFromAPI(const wxString& version, ReleaseNotesCallback callback);
    static wxString GetVersionString();
    static int GetMajorVersion();
    static int GetMinorVersion();
    static int GetRevision();
    static bool SendLogToServer(int slot);

    // True only when the configuration map holds exactly "true" for the key.
    static bool GetConfigBool(const wxString& key);
    // The key's value; empty when absent.
    static wxString GetConfigValue(const wxString& key);
    static void SetConfigValue(const wxString& key, const wxString& value);

    // The handler that web requests' completions are queued to (the application object, its
    // completion handler bound once); null without an application object.
    static wxEvtHandler* GetWebRequestReceiver();
    // Dispatches a completed web request by its id.
    static void OnWebRequestComplete(wxThreadEvent& event);
    // Request 10: a parsed answer's "notifications" member goes to the main window's history
    // dialog; failures are logged and show nothing.
    static void prv_HandleNotificationHistoryResponse(const zeq::http::HttpResponse& response);
};
