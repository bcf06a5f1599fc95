// Performers' set data recorded whole, to be put back exactly: the dots, subset entries (forms,
// labels, groups), paths and count events of a run of sets as archive text, and the state each
// set starts in. Actions whose edit changes more of the set data than they can name (a switch over
// a range, a deleted subset) keep one of these.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/EventState.h"
#include "platform/Archive.h"
#include "platform/ArchiveKit.h"
#include "platform/Log.h"
#include "undo/UndoHelpers.h"

class SetDataRecord
{
public:
    // Records the sets firstSet..lastSet (lastSet -1: to the last) of the named performers that exist.
    void Capture(const std::vector<std::string>& names, int firstSet, int lastSet)
    {
        entries.clear();
        for (const std::string& name : names)
        {
            std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
            if (!performer)
                continue;
            Entry entry;
            entry.name = name;
            entry.firstSet = firstSet;
            const int last = lastSet < 0 ? performer->GetNumberOfSets() : std::min(lastSet, performer->GetNumberOfSets());
            std::ostringstream out;
            {
                auto ar = zeq::archive::OpenForWriting(out);
                const int count = std::max(0, last - firstSet + 1);
                *ar << count;
                for (int s = firstSet; s <= last; ++s)
                {
                    const PerformerSetData& data = *performer->GetSetData(s);
                    *ar << data;
                    entry.starts.push_back(data.GetStartState());
                }
            }
            entry.archive = out.str();
            entries.push_back(std::move(entry));
        }
    }

    // Puts the recorded sets back into the performers that still exist and still have them.
    void Restore() const
    {
        for (const Entry& entry : entries)
        {
            std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(entry.name);
            if (!performer)
                continue;
            // A record that does not read whole leaves the live data untouched.
            if (!prv_Read(*performer, entry, true) || !prv_Read(*performer, entry, false))
            {
                ZLOG_WARNING("SetDataRecord::Restore", "the recorded sets of performer %s could not be put back",
                             entry.name);
                continue;
            }
            for (size_t i = 0; i < entry.starts.size(); ++i)
                performer->GetSetData(entry.firstSet + static_cast<int>(i))->GetStartState() = entry.starts[i];
        }
    }

    bool IsEmpty() const { return entries.empty(); }

private:
    struct Entry
    {
        std::string name;
        int firstSet = 1;
        std::string archive;
        std::vector<EventState> starts;
    };

    // Reads the entry into the performer's sets, or into scratch set data when dryRun.
    static bool prv_Read(Performer& performer, const Entry& entry, bool dryRun)
    {
        try
        {
            std::istringstream in(entry.archive);
            auto ar = zeq::archive::OpenForReading(in);
            const int count = zeq::archive::ReadCount(
                *ar, 100000,
                zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::array_size_too_short));
            if (count != static_cast<int>(entry.starts.size()) || entry.firstSet < 1 ||
                entry.firstSet + count - 1 > performer.GetNumberOfSets())
                return false;
            SetListQuery* query = DrillSetListSingleton::Instance()->GetSetListQuery();
            for (int i = 0; i < count; ++i)
            {
                if (dryRun)
                {
                    PerformerSetData scratch(query);
                    *ar >> scratch;
                }
                else
                    *ar >> *performer.GetSetData(entry.firstSet + i);
            }
            return true;
        }
        catch (const std::exception& error)
        {
            ZLOG_ERROR("SetDataRecord::Restore", "the recorded sets of performer %s do not read: %s", entry.name,
                       error.what());
            return false;
        }
    }

    std::vector<Entry> entries;
};
