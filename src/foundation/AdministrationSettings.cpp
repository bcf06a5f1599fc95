/*
 * Keeps the list of recently opened drills and works out the names and paths of the log files. The
 * list is stored oldest first, while the getters count or walk from its end so that callers see
 * the newest first. Log files are handled in two ways: a slot number that cycles through 1 to 4,
 * and a rotation that renames files so that number 1 is free.
 */
#include "foundation/AdministrationSettings.h"

#include <algorithm>

#include "foundation/MiscFiles.h"
#include "platform/Log.h"

void AdministrationSettings::SetLastOpenedDrill(wxString path)
{
    if (path == zeq::misc::GetAutoSavePath())
    {
        ZLOG_STATUS("AdministrationSettings::SetLastOpenedDrill", "Attempting to set autoSave");
        return;
    }
    // An earlier entry for the same path is removed before the new one is appended, so reopening a
    // drill moves it to the newest place with a new time.
    const auto same = std::find_if(recentDrills.begin(), recentDrills.end(),
                                   [&path](const RecentFileEntry& e) { return e.GetPath() == path; });
    if (same != recentDrills.end())
        recentDrills.erase(same);
    recentDrills.emplace_back(path, wxDateTime::Now());
    // The front holds the oldest entry. The loop also trims a longer list that came from the
    // settings file.
    while (recentDrills.size() > static_cast<size_t>(GetMaxRecentDrills()))
        recentDrills.erase(recentDrills.begin());
}

const RecentFileEntry* AdministrationSettings::EntryFromNewest(unsigned index) const
{
    // Checked before the subtraction, which would wrap round for an index past the end. With 10
    // entries, index 0 gives element 9.
    if (index >= recentDrills.size())
        return nullptr;
    return &recentDrills[recentDrills.size() - 1 - index];
}

wxString AdministrationSettings::GetRecentDrill(unsigned index) const
{
    const RecentFileEntry* entry = EntryFromNewest(index);
    return entry ? entry->GetPath() : wxString();
}

wxDateTime AdministrationSettings::GetRecentDrillTime(unsigned index) const
{
    const RecentFileEntry* entry = EntryFromNewest(index);
    return entry ? entry->GetTime() : wxDateTime();
}

wxFileName AdministrationSettings::GetRecentDrillFileName(unsigned index) const
{
    return wxFileName(GetRecentDrill(index));
}

wxString AdministrationSettings::GetLatestExistingDrill() const
{
    for (auto it = recentDrills.rbegin(); it != recentDrills.rend(); ++it)
        if (!it->GetPath().empty() && wxFileName::FileExists(it->GetPath()))
            return it->GetPath();
    return wxString();
}

std::vector<wxString> AdministrationSettings::GetRecentDrills(bool existingOnly) const
{
    std::vector<wxString> paths;
    for (auto it = recentDrills.rbegin(); it != recentDrills.rend(); ++it)
    {
        if (it->GetPath().empty() || (existingOnly && !wxFileName::FileExists(it->GetPath())))
            continue;
        paths.push_back(it->GetPath());
    }
    return paths;
}

wxString AdministrationSettings::MakeLogFileName(std::uint16_t slot)
{
    return wxString::Format("TremolanLog_%u.log", static_cast<unsigned>(slot));
}

void AdministrationSettings::AdvanceLogSlot()
{
    // Slots run 1, 2, 3, 4, 1; a stored value above 4 also returns to 1.
    logSlot = logSlot >= 4 ? 1 : static_cast<std::uint16_t>(logSlot + 1);
}

wxString AdministrationSettings::GetLogFileName(bool next)
{
    if (next)
        AdvanceLogSlot();
    return MakeLogFileName(logSlot);
}

wxString AdministrationSettings::GetCurrentLogFilePath(bool rotate)
{
    const wxString folder = zeq::misc::GetZeqDocumentsDir(true);
    if (rotate)
    {
        // Works from the highest number down, so each target has already been moved on: 3 replaces
        // 4, then 2 becomes 3 and 1 becomes 2.
        wxString target = folder + MakeLogFileName(4);
        for (std::uint16_t n = 3; n >= 1; --n)
        {
            const wxString source = folder + MakeLogFileName(n);
            if (wxFileName::FileExists(source) && !wxRenameFile(source, target, true))
                ZLOG_ERROR("AdministrationSettings::GetCurrentLogFilePath", "Cannot move %s to %s", source, target);
            target = source;
        }
    }
    return folder + MakeLogFileName(1);
}

wxString AdministrationSettings::GetNextLogFileToSend()
{
    // Each call moves the slot on, so asking twice gives two different files.
    return zeq::misc::GetZeqDocumentsDir(true) + GetLogFileName(true);
}
