// A drill recently opened or saved: its full path and when.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include "platform/Archive.h"
#include "platform/ArchiveVersion.h"

// Pairs a path with a time and archives both as text. Saving writes the time in ISO form, empty
// when invalid, and loading parses it back, so an unknown time survives the round trip as invalid.
class RecentFileEntry
{
public:
    RecentFileEntry() = default;
    RecentFileEntry(const wxString& path, const wxDateTime& time) : path(path), time(time) {}

    const wxString& GetPath() const { return path; }
    const wxDateTime& GetTime() const { return time; }

private:
    wxString path;
    wxDateTime time; // local; invalid when not known

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        // Whole seconds only, such as 2024-05-01T09:30:00.
        const wxString when = time.IsValid() ? time.FormatISOCombined('T') : wxString();
        ar << path << when;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int version)
    {
        // Checked before any field is read.
        zeq::archive::RefuseNewerClassVersion(version, 0);
        wxString when;
        // The order must match save.
        ar >> path >> when;
        time = ParseTime(when);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    static wxDateTime ParseTime(const wxString& text);
};

BOOST_CLASS_VERSION(RecentFileEntry, 0)
