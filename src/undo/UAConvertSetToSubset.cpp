#include "undo/UAConvertSetToSubset.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/WindowServices.h"
#include "undo/UndoHelpers.h"

UAConvertSetToSubset::UAConvertSetToSubset(int set, int subset, bool splitNext, bool isHalt, PerformerGroup* group)
    : set(set), subset(subset), splitNext(splitNext), isHalt(isHalt), group(group)
{
    if (splitNext && DrillSetListSingleton::Instance()->GetTimeline())
        setTime = static_cast<int>(GetWindowServices().GetTimeOfCount(set + 1, 1));
}

UAConvertSetToSubset::~UAConvertSetToSubset() = default;

void UAConvertSetToSubset::HandleUndo()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    const bool timeline = setList->GetTimeline() != nullptr;
    WindowServices& windows = GetWindowServices();
    setList->SetCurrentSetAndSubset(set, subset, 0);
    if (splitNext)
    {
        group.reset(roster->CreateGroupOfSubset(set, subset));
        setList->ConvertSubsetToSet(-1, -1);
        ++set;
        subset = 0;
        if (timeline)
        {
            setList->GetSetTimes().SetSetTime(set, setTime);
            windows.CalculateSetAndCount();
            windows.CalculateTempoForSet(set - 1);
            windows.CalculateTempoForSet(set);
        }
    }
    else
    {
        if (setTime == -1 && timeline)
            setTime = static_cast<int>(windows.GetTimeOfCount(set, 1));
        DrillSet* previous = zeq::undo::FindSet(set - 1);
        subset = previous ? previous->GetNumberOfSubsets() : 0;
        setList->ConvertSetToSubset(set, isHalt);
        --set;
        if (group)
            roster->CropSubsetToGroup(group.get(), set, subset);
    }
    splitNext = !splitNext;
}
