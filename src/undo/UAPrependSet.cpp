#include "undo/UAPrependSet.h"

#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "timeline/PanelTimeline.h"

void UAPrependSet::HandleUndo()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    PanelTimeline* timeline = setList->GetTimeline();
    if (prepended)
    {
        setList->SetCurrentSetAndSubset(1, 0, 0);
        PerformerListSingleton::Instance()->DeletePositionsOfSet(1);
        setList->DeleteSet(1);
        if (timeline)
            timeline->RemoveSetTime(1);
        setList->AdjustDrillFormNamesFrom(1);
    }
    else
    {
        setList->SetCurrentSetAndCount(1, 0);
        if (timeline)
            timeline->PrependSetTime();
        setList->PrependSet();
    }
    prepended = !prepended;
}
