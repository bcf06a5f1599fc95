// The application object's services that the main window uses: the single-instance check, the
// web checks, the log upload, the version and the built-in configuration map.
#pragma once

#include <functional>

#include <wx/string.h>

class Tremolan
{
public:
    using ReleaseNotesCallback = std::function<void(const wxString& html, const wxString& text)>;

    static bool IsAnotherInstanceRunning();
    static void CheckForNewVersion();
    static void CheckForNotifications();
    static void FetchVersionUpdatesFromAPI(const wxString& version, ReleaseNotesCallback callback);
    static wxString GetVersionString();
    // The drill file-format version this program writes (32), and that of the drill file read last.
    static int GetFileFormatVersion();
    static int GetLoadedFileVersion();
    static void SetLoadedFileVersion(int version);
    static bool SendLogToServer(int slot);

    // True only when the configuration map holds exactly "true" for the key.
    static bool GetConfigBool(const wxString& key);
    // The key's value; empty when absent.
    static wxString GetConfigValue(const wxString& key);
    static void SetConfigValue(const wxString& key, const wxString& value);
};
