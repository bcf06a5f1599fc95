#include "undo/UAPrependSet.h"

#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"

void UAPrependSet::HandleUndo()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    if (prepended)
    {
        setList->SetCurrentSetAndSubset(1, 0, 0);
        PerformerListSingleton::Instance()->DeletePositionsOfSet(1);
        setList->DeleteSet(1);
        if (setList->GetSetTimes().RemoveSetTime(1) && setList->GetTimelineModel().CalculateAllTempos() > 0)
            setList->RefreshTimeline();
        setList->AdjustDrillFormNamesFrom(1);
    }
    else
    {
        setList->SetCurrentSetAndCount(1, 0);
        setList->GetSetTimes().PrependSetTime();
        setList->PrependSet();
    }
    prepended = !prepended;
}
