#include "app/Tremolan.h"

#include <map>

#include "platform/NotBuiltYet.h"

namespace
{
std::map<wxString, wxString>& ConfigurationMap()
{
    static std::map<wxString, wxString> values {{"ENABLE_CASCADE_TOOL", "false"},
                                                {"Vyk_API_URL", "https://api.tremolan.com"}};
    return values;
}
} // namespace

bool Tremolan::IsAnotherInstanceRunning()
{
    NOT_BUILT_YET("Tremolan::IsAnotherInstanceRunning");
}

void Tremolan::CheckForNewVersion()
{
    NOT_BUILT_YET_VOID("Tremolan::CheckForNewVersion");
}

void Tremolan::CheckForNotifications()
{
    NOT_BUILT_YET_VOID("Tremolan::CheckForNotifications");
}

void Tremolan::FetchVersionUpdatesFromAPI(const wxString&, ReleaseNotesCallback)
{
    NOT_BUILT_YET_VOID("Tremolan::FetchVersionUpdatesFromAPI");
}

wxString Tremolan::GetVersionString()
{
    NOT_BUILT_YET("Tremolan::GetVersionString");
}

int Tremolan::GetMajorVersion()
{
    NOT_BUILT_YET("Tremolan::GetMajorVersion");
}

int Tremolan::GetMinorVersion()
{
    NOT_BUILT_YET("Tremolan::GetMinorVersion");
}

int Tremolan::GetRevision()
{
    NOT_BUILT_YET("Tremolan::GetRevision");
}

bool Tremolan::SendLogToServer(int)
{
    NOT_BUILT_YET("Tremolan::SendLogToServer");
}

bool Tremolan::GetConfigBool(const wxString& key)
{
    return GetConfigValue(key) == "true";
}

wxString Tremolan::GetConfigValue(const wxString& key)
{
    const auto found = ConfigurationMap().find(key);
    return found == ConfigurationMap().end() ? wxString() : found->second;
}

void Tremolan::SetConfigValue(const wxString& key, const wxString& value)
{
    ConfigurationMap()[key] = value;
}
