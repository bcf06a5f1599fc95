#include "undo/UAConvertSetToSubset.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "timeline/PanelTimeline.h"
#include "undo/UndoHelpers.h"

UAConvertSetToSubset::UAConvertSetToSubset(int set, int subset, bool splitNext, bool isHalt, PerformerGroup* group)
    : set(set), subset(subset), splitNext(splitNext), isHalt(isHalt), group(group)
{
    if (splitNext)
        if (PanelTimeline* timeline = DrillSetListSingleton::Instance()->GetTimeline())
            setTime = static_cast<int>(timeline->GetTimeOfCount(set + 1, 1));
}

UAConvertSetToSubset::~UAConvertSetToSubset() = default;

void UAConvertSetToSubset::HandleUndo()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    PanelTimeline* timeline = setList->GetTimeline();
    setList->SetCurrentSetAndSubset(set, subset, 0);
    if (splitNext)
    {
        group.reset(roster->CreateGroupOfSubset(set, subset));
        setList->ConvertSubsetToSet(-1, -1);
        ++set;
        subset = 0;
        if (timeline)
        {
            timeline->SetSetTime(set, setTime);
            timeline->CalculateSetAndCount();
            timeline->CalculateTempoForSet(set - 1);
            timeline->CalculateTempoForSet(set);
        }
    }
    else
    {
        if (setTime == -1 && timeline)
            setTime = static_cast<int>(timeline->GetTimeOfCount(set, 1));
        DrillSet* previous = zeq::undo::FindSet(set - 1);
        subset = previous ? previous->GetNumberOfSubsets() : 0;
        setList->ConvertSetToSubset(set, isHalt);
        --set;
        if (group)
            roster->CropSubsetToGroup(group.get(), set, subset);
    }
    splitNext = !splitNext;
}
