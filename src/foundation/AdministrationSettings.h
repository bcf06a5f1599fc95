// Per-user bookkeeping kept in the settings file: clean-exit and log-upload flags, the log slot,
// the operative status and the recently opened drills. Also names and rotates the log files.
#pragma once

#include <cstdint>
#include <vector>

#include <boost/serialization/vector.hpp>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/string.h>

#include "foundation/RecentFileEntry.h"
#include "platform/Archive.h"

class AdministrationSettings
{
public:
    AdministrationSettings() = default;

    bool GetCleanExit() const { return cleanExit; }
    void SetCleanExit(bool clean) { cleanExit = clean; }
    bool GetSendLogs() const { return sendLogs; }
    void SetSendLogs(bool send) { sendLogs = send; }
    bool GetAskToSendLogs() const { return askToSendLogs; }
    void SetAskToSendLogs(bool ask) { askToSendLogs = ask; }
    bool GetOperative() const { return operative; }
    void SetOperative(bool on) { operative = on; }

    int GetMaxRecentDrills() const { return 10; }
    // Records the drill as the newest entry (never the autosave file).
    void SetLastOpenedDrill(wxString path);
    // Entries counted from the newest (0); empty text or invalid time when out of range.
    wxString GetRecentDrill(unsigned index) const;
    wxDateTime GetRecentDrillTime(unsigned index) const;
    wxFileName GetRecentDrillFileName(unsigned index) const;
    // The newest path whose file exists; empty when none does.
    wxString GetLatestExistingDrill() const;
    // Full paths, newest first; empty paths skipped, and with existingOnly missing files too.
    std::vector<wxString> GetRecentDrills(bool existingOnly) const;
    void ClearRecentDrills() { recentDrills.clear(); }

    static wxString MakeLogFileName(std::uint16_t slot);
    void AdvanceLogSlot();
    wxString GetLogFileName(bool next);
    // The path of log file 1 in the documents folder; with rotate, files 3, 2, 1 move up one first.
    wxString GetCurrentLogFilePath(bool rotate);
    wxString GetNextLogFileToSend();

private:
    bool cleanExit = true;
    bool sendLogs = false;
    bool askToSendLogs = true;
    std::uint16_t logSlot = 1;
    bool operative = false;
    std::vector<RecentFileEntry> recentDrills; // oldest first

    const RecentFileEntry* EntryFromNewest(unsigned index) const;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        ar << sendLogs << askToSendLogs << cleanExit << logSlot << operative << recentDrills;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int version)
    {
        ar >> sendLogs >> askToSendLogs;
        if (version >= 1)
            ar >> cleanExit >> logSlot;
        if (version >= 2)
            ar >> operative;
        if (version == 3)
        {
            std::vector<wxString> paths;
            LoadCollection(ar, paths);
            recentDrills.clear();
            for (const wxString& path : paths)
                recentDrills.emplace_back(path, wxDateTime());
        }
        else if (version >= 4)
            LoadCollection(ar, recentDrills);
    }
    // The library's collection form (count, item version, items) with the count capped, so a
    // damaged file cannot ask for an absurd allocation.
    template <class Archive, class Item>
    static void LoadCollection(Archive& ar, std::vector<Item>& items)
    {
        boost::serialization::collection_size_type count;
        ar >> count;
        if (boost::archive::library_version_type(3) < ar.get_library_version())
        {
            boost::serialization::item_version_type itemVersion(0);
            ar >> itemVersion;
        }
        if (static_cast<std::size_t>(count) > kMaxStoredEntries)
            throw boost::archive::archive_exception(boost::archive::archive_exception::array_size_too_short);
        items.clear();
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        {
            Item item;
            ar >> item;
            items.push_back(item);
        }
    }
    static constexpr std::size_t kMaxStoredEntries = 10000;
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(AdministrationSettings, 4)
BOOST_CLASS_TRACKING(AdministrationSettings, boost::serialization::track_never)
