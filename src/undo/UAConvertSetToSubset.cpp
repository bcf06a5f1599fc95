#include "undo/UAConvertSetToSubset.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "undo/SetStructureRecord.h"
#include "undo/UndoHelpers.h"

UAConvertSetToSubset::UAConvertSetToSubset(int set, int subset, bool splitNext, bool isHalt, PerformerGroup* group)
    : set(set), subset(subset), splitNext(splitNext), isHalt(isHalt), group(group),
      merged(std::make_unique<SetStructureRecord>()), split(std::make_unique<SetStructureRecord>())
{
    if (splitNext)
        setTime = static_cast<int>(DrillSetListSingleton::Instance()->GetTimelineModel().GetTimeOfCount(set + 1, 1));
    prv_Record(splitNext ? *split : *merged);
}

UAConvertSetToSubset::~UAConvertSetToSubset() = default;

void UAConvertSetToSubset::prv_Record(SetStructureRecord& record) const
{
    // The set that holds the subsets when merged; split, the set after it is the one split off.
    const int holder = splitNext ? set : set - 1;
    record.Capture(holder - 1, holder + 2);
}

void UAConvertSetToSubset::HandleUndo()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    TimelineModel& timeline = setList->GetTimelineModel();
    setList->SetCurrentSetAndSubset(set, subset, 0);
    if (splitNext)
    {
        prv_Record(*merged);
        group.reset(roster->CreateGroupOfSubset(set, subset));
        setList->ConvertSubsetToSet(-1, -1);
        ++set;
        subset = 0;
        setList->GetSetTimes().SetSetTime(set, setTime);
        timeline.CalculateSetAndCount();
        if (timeline.IsUsingMusicTempo())
        {
            timeline.CalculateTempoForSet(set - 1);
            timeline.CalculateTempoForSet(set);
        }
        split->Restore();
    }
    else
    {
        prv_Record(*split);
        if (setTime == -1)
            setTime = static_cast<int>(timeline.GetTimeOfCount(set, 1));
        DrillSet* previous = zeq::undo::FindSet(set - 1);
        subset = previous ? previous->GetNumberOfSubsets() : 0;
        setList->ConvertSetToSubset(set, isHalt);
        --set;
        if (group)
            roster->CropSubsetToGroup(group.get(), set, subset);
        merged->Restore();
    }
    splitNext = !splitNext;
}
