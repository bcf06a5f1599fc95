// Per-user bookkeeping kept in the settings file: clean-exit and log-upload flags, the log slot,
// the operative status and the recently opened drills. Also names and rotates the log files.
#pragma once

#include <cstdint>
#include <vector>

#include <boost/serialization/traits.hpp>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/string.h>

#include "foundation/RecentFileEntry.h"
#include "platform/Archive.h"
#include "platform/ArchiveKit.h"
#include "platform/ArchiveVersion.h"

// A list in the archive library's form of a std::vector (class record of version 0 holding the
// count, the item version and the items), read with its count capped so that a damaged file
// cannot ask for an absurd number of items.
template <class Item>
struct StoredList : boost::serialization::traits<StoredList<Item>, boost::serialization::object_class_info,
                                                 boost::serialization::track_never, 0>
{
    static constexpr std::size_t kMaxItems = 10000;
    std::vector<Item>* items;

    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        zeq::archive::WriteCollectionHeader(ar, items->size(), boost::serialization::version<Item>::value);
        for (const Item& item : *items)
            ar << item;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int)
    {
        const std::size_t count =
            zeq::archive::ReadCollectionHeader(ar, kMaxItems, zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::array_size_too_short));
        items->clear();
        for (std::size_t i = 0; i < count; ++i)
        {
            Item item;
            ar >> item;
            items->push_back(item);
        }
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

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
        const StoredList<RecentFileEntry> list{{}, const_cast<std::vector<RecentFileEntry>*>(&recentDrills)};
        ar << sendLogs << askToSendLogs << cleanExit << logSlot << operative << list;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int version)
    {
        zeq::archive::RefuseNewerClassVersion(version, 4);
        ar >> sendLogs >> askToSendLogs;
        if (version >= 1)
            ar >> cleanExit >> logSlot;
        if (version >= 2)
            ar >> operative;
        if (version == 3)
        {
            std::vector<wxString> paths;
            StoredList<wxString> list{{}, &paths};
            ar >> list;
            recentDrills.clear();
            for (const wxString& path : paths)
                recentDrills.emplace_back(path, wxDateTime());
        }
        else if (version >= 4)
        {
            StoredList<RecentFileEntry> list{{}, &recentDrills};
            ar >> list;
        }
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(AdministrationSettings, 4)
BOOST_CLASS_TRACKING(AdministrationSettings, boost::serialization::track_never)
