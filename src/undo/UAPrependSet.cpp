#include "undo/UAPrependSet.h"

#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/WindowServices.h"

void UAPrependSet::HandleUndo()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const bool timeline = setList->GetTimeline() != nullptr;
    if (prepended)
    {
        setList->SetCurrentSetAndSubset(1, 0, 0);
        PerformerListSingleton::Instance()->DeletePositionsOfSet(1);
        setList->DeleteSet(1);
        if (timeline && setList->GetSetTimes().RemoveSetTime(1))
            GetWindowServices().CalculateAllTempos();
        setList->AdjustDrillFormNamesFrom(1);
    }
    else
    {
        setList->SetCurrentSetAndCount(1, 0);
        if (timeline)
            setList->GetSetTimes().PrependSetTime();
        setList->PrependSet();
    }
    prepended = !prepended;
}
