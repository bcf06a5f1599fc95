/*
 * Hands what the main window asks for on to the static functions of Tremolan, keeping nothing in
 * between; the language choice alone needs the application object itself and is skipped when
 * Tremolan::Get() gives null.
 */
#include "app/TremolanServices.h"

#include "app/Tremolan.h"

bool TremolanServices::IsAnotherInstanceRunning()
{
    return Tremolan::IsAnotherInstanceRunning();
}

bool TremolanServices::IsChineseLocale()
{
    return Tremolan::IsChineseLocale();
}

void TremolanServices::SelectLanguageLater()
{
    // The choice re-creates the main window: it runs once the asking handler has returned.
    if (Tremolan* app = Tremolan::Get())
        app->CallAfter([app] { app->SelectLanguage(); });
}

bool TremolanServices::SendLogToServer()
{
    return Tremolan::SendLogToServer();
}

void TremolanServices::CheckForNewVersion()
{
    Tremolan::CheckForNewVersion();
}

void TremolanServices::CheckForNotifications()
{
    Tremolan::CheckForNotifications();
}

void TremolanServices::FetchVersionUpdates(const wxString& version, ReleaseNotesCallback callback)
{
    Tremolan::FetchVersionUpdatesFromAPI(version, std::move(callback));
}

void TremolanServices::AbandonUpdateDownload()
{
    Tremolan::AbandonUpdateDownload();
}

wxEvtHandler* TremolanServices::GetWebRequestReceiver()
{
    return Tremolan::GetWebRequestReceiver();
}

TremolanServices& TremolanServices::Get()
{
    // Built on the first call and kept until the program exits, so the reference stays good for
    // whoever holds it.
    static TremolanServices services;
    return services;
}
