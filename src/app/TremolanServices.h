// The application's answers to what the main window asks of it: each forwards to the application
// object's own services. The application installs them at start-up; tests that build the main window
// install them too.
#pragma once

#include "frame/ApplicationServices.h"

class TremolanServices : public ApplicationServices
{
public:
    bool IsAnotherInstanceRunning() override;
    bool IsChineseLocale() override;
    void SelectLanguageLater() override;
    bool SendLogToServer() override;
    void CheckForNewVersion() override;
    void CheckForNotifications() override;
    void FetchVersionUpdates(const wxString& version, ReleaseNotesCallback callback) override;
    void AbandonUpdateDownload() override;
    wxEvtHandler* GetWebRequestReceiver() override;

    // The one set of these services (they keep no state of their own).
    static TremolanServices& Get();
};
