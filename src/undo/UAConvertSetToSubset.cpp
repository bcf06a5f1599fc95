#include "undo/UAConvertSetToSubset.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "undo/UndoHelpers.h"

UAConvertSetToSubset::UAConvertSetToSubset(int set, int subset, bool splitNext, bool isHalt, PerformerGroup* group)
    : set(set), subset(subset), splitNext(splitNext), isHalt(isHalt), group(group)
{
    if (splitNext)
        setTime = static_cast<int>(DrillSetListSingleton::Instance()->GetTimelineModel().GetTimeOfCount(set + 1, 1));
}

UAConvertSetToSubset::~UAConvertSetToSubset() = default;

void UAConvertSetToSubset::HandleUndo()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    TimelineModel& timeline = setList->GetTimelineModel();
    setList->SetCurrentSetAndSubset(set, subset, 0);
    if (splitNext)
    {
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
    }
    else
    {
        if (setTime == -1)
            setTime = static_cast<int>(timeline.GetTimeOfCount(set, 1));
        DrillSet* previous = zeq::undo::FindSet(set - 1);
        subset = previous ? previous->GetNumberOfSubsets() : 0;
        setList->ConvertSetToSubset(set, isHalt);
        --set;
        if (group)
            roster->CropSubsetToGroup(group.get(), set, subset);
    }
    splitNext = !splitNext;
}
