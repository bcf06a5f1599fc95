// The root record of a drill file (.drl and the autosave file), class version 5, written and read
// as the only object of a text archive. In file order: the file-format version (from class
// version 5), the drill version, the show's current production (from 1), the roster, the field's
// canvas-file path and, when that is "NONE", the field's own record (from 4), the sets, the forms
// of drills older than 0.9 (below 2), the timeline's record and its older fields (below 3).
// Every inner record is written and read by its own class.
//
// Reading replaces the roster, the sets and the timing of the running drill; the production read
// is made the show's current one. A file whose file-format version is newer than this program's is
// read up to that number only.
#pragma once

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "platform/ArchiveKit.h"

class DrillSetListSingleton;
class PerformerListSingleton;
class ProductionInfo;
class TimelineModel;

class DrillRecord
{
public:
    static constexpr unsigned kVersion = 5;

    // Everything the record writes and reads is handed in, none of it owned: the set list (the
    // drill version, the field and the sets), the roster, the show whose current production is
    // written (and into which the production read goes) and the time model whose timing is written
    // and read.
    DrillRecord(DrillSetListSingleton& sets, PerformerListSingleton& roster, ProductionInfo& production,
                TimelineModel& timeline);

    // After a read: the file-format version of the file (0 for class versions below 5), and
    // whether it is newer than this program's, in which case nothing after it was read.
    int GetFileVersion() const { return fileVersion; }
    bool IsNewerFormat() const;
    // The class version the root was read with.
    unsigned GetClassVersion() const { return classVersion; }

private:
    ZEQ_ARCHIVE_MEMBERS()

    DrillSetListSingleton& sets;
    PerformerListSingleton& roster;
    ProductionInfo& production;
    TimelineModel& timeline;
    int fileVersion = 0;
    unsigned classVersion = kVersion;
};

BOOST_CLASS_VERSION(DrillRecord, DrillRecord::kVersion)
BOOST_CLASS_TRACKING(DrillRecord, boost::serialization::track_never)
