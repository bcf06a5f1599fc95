#include "platform/Archive.h"

#include "document/DrillRecord.h"

#include <string>

#include <wx/filename.h>

#include "drill/BullPen.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/FieldRecord.h"
#include "drill/Performer.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/FileFormatVersion.h"
#include "platform/Log.h"

namespace drillrecord_detail
{
const char* const kNoFieldFile = "NONE";

// The timeline's older fields, which followed its record in files of class versions below 3:
// whether music was loaded, its path, and where it starts.
template <class Archive>
void LoadLegacyTiming(Archive& ar, TimelineModel& timeline)
{
    bool musicLoaded = false;
    ar >> musicLoaded;
    std::string path;
    if (musicLoaded)
        ar >> path;
    int start = 0;
    ar >> start;
    timeline.SetMusicStart(start);
    if (musicLoaded)
        timeline.LoadMusicFile(zeq::codec::FromNarrow(path));
}
} // namespace drillrecord_detail

DrillRecord::DrillRecord(DrillSetListSingleton& sets, PerformerListSingleton& roster, ProductionInfo& production,
                         TimelineModel& timeline)
    : sets(sets), roster(roster), production(production), timeline(timeline)
{
}

bool DrillRecord::IsNewerFormat() const
{
    return fileVersion > zeq::version::kFileFormatVersion;
}

template <class Archive>
void DrillRecord::save(Archive& ar, const unsigned int) const
{
    ZLOG_STATUS("DrillFrame::save", "DrillFrame::save");
    const int format = zeq::version::kFileFormatVersion;
    const float drillVersion = sets.GetDrillVersion();
    ar << format << drillVersion;

    const ProductionSegment fallback;
    const ProductionSegment* segment = production.GetSegmentAt(production.GetCurrentSegment());
    ar << (segment ? *segment : fallback);

    const PerformerListSingleton& performers = roster;
    ar << performers;

    const FieldGeometry& field = sets.GetFieldGeometry();
    const std::string fieldPath = zeq::codec::ToNarrow(field.GetFieldPath());
    ar << fieldPath;
    if (fieldPath == drillrecord_detail::kNoFieldFile)
    {
        const FieldRecord record(field);
        ar << record;
    }
    const DrillSetListSingleton& setList = sets;
    ar << setList;
    ar << timeline;
}

template <class Archive>
void DrillRecord::load(Archive& ar, const unsigned int version)
{
    zeq::archive::RefuseNewerClassVersion(version, kVersion, "DrillFrame");
    classVersion = version;
    fileVersion = 0;
    if (version >= 5)
        ar >> fileVersion;
    zeq::version::SetLoadedFileVersion(fileVersion);
    ZLOG_STATUS("DrillFrame::load", "DrillFrame::load loadFileVersion: %i", fileVersion);
    if (IsNewerFormat())
        return;

    DrillSetListSingleton* setList = &sets;
    ZLOG_STATUS("DrillFrame::load", "DrillFrame::load drillVersion");
    float drillVersion = 0.0f;
    ar >> drillVersion;
    setList->SetDrillVersion(drillVersion);

    if (version >= 1)
    {
        ZLOG_STATUS("DrillFrame::load", "DrillFrame::load productionSegment");
        ProductionSegment segment;
        ar >> segment;
        ZLOG_STATUS("DrillFrame::load", "DrillFrame::load pS .Zeq path='%s'", segment.GetProductionPath());
        production.SelectOrAddSegment(segment);
        const ProductionSegment* current = production.GetSegment(-1);
        ZLOG_STATUS("DrillFrame::load", "DrillFrame::load current .Zeq path='%s'",
                    current ? current->GetProductionPath() : wxString());
    }

    ZLOG_STATUS("DrillFrame::load", "DrillFrame::load PLS");
    // The bull pen and the sets left from the drill before go first: dropping them later would
    // take their forms from the performers read now, who carry forms of the same names (or would
    // log that those performers lack the sets the forms name). One empty set, as a new drill has,
    // stands until the file's sets are read.
    setList->GetFieldGeometry().SetBullPen(std::make_shared<BullPen>());
    setList->ClearSetList();
    setList->AddNewSet(8, -1, false, true);
    roster.ResetAndLoad(ar);

    ZLOG_STATUS("DrillFrame::load", "DrillFrame::load field");
    if (version >= 1)
    {
        FieldGeometry& field = setList->GetFieldGeometry();
        std::string fieldPath;
        ar >> fieldPath;
        ZLOG_STATUS("DrillFrame::load", "DrillFrame::load fieldPath: %s", wxString::FromUTF8(fieldPath));
        if (fieldPath != drillrecord_detail::kNoFieldFile)
        {
            // The canvas file is found by the field (where the path says, by name in the Canvases
            // folder, or by asking); a missing or damaged one leaves the field as the reset made it.
            field.LoadField(zeq::codec::FromNarrow(fieldPath));
        }
        else if (version >= 4)
        {
            FieldRecord record(field);
            ar >> record;
            record.ApplyTo(field);
            field.SetFieldPath(drillrecord_detail::kNoFieldFile);
        }
    }

    timeline.Reset();
    setList->ClearSetList();
    ZLOG_STATUS("DrillFrame::load", "DrillFrame::load DLS");
    ar >> *setList;
    if (version < 2)
        setList->LoadLegacyForms(ar);

    ZLOG_STATUS("DrillFrame::load", "DrillFrame::load panelTimeline");
    ar >> timeline;
    if (version < 3)
        drillrecord_detail::LoadLegacyTiming(ar, timeline);

    int index = 0;
    for (const auto& performer : roster.GetPerformers())
    {
        ZLOG_STATUS("DrillFrame::load", "Checking Orphaned Sets for performer: %i, %s", index++,
                    wxString::FromUTF8(performer->GetName()));
        performer->DeleteOrphanedSetsAndSubsets();
    }
    setList->AdjustDrillFormNamesFrom(1);
}

template void DrillRecord::save(zeq::archive::OArchive&, const unsigned int) const;
template void DrillRecord::load(zeq::archive::IArchive&, const unsigned int);
