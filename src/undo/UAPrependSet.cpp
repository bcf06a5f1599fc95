#include "undo/UAPrependSet.h"

#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "undo/SetStructureRecord.h"

UAPrependSet::UAPrependSet() : structure(std::make_unique<SetStructureRecord>())
{
    currentBefore = DrillSetListSingleton::Instance()->GetCurrentSet();
    structure->Begin(1, 1);
}

UAPrependSet::~UAPrependSet() = default;

void UAPrependSet::StepDone()
{
    if (!structure->IsEnded())
        structure->End(1, 2, {{1, 2}});
}

void UAPrependSet::HandleUndo()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    StepDone();
    structure->Leave();
    if (prepended)
    {
        // Deleting the set places the performers at the set then current: they are not placed at
        // set 1 first when it is current already.
        if (setList->GetCurrentSet() != 1 || setList->GetCurrentCount() != 0)
            setList->SetCurrentSetAndSubset(1, 0, 0);
        PerformerListSingleton::Instance()->DeletePositionsOfSet(1);
        // Deleting the set names the forms of the sets after it for their new places.
        setList->DeleteSet(1);
        if (setList->GetSetTimes().RemoveSetTime(1) && setList->GetTimelineModel().CalculateAllTempos() > 0)
            setList->RefreshTimeline();
        // Taking set 1's count-0 events back to the set after it re-propagates the states the
        // later sets start in.
        structure->Arrive();
        setList->SetCurrentSetAndCount(currentBefore, 0);
    }
    else
    {
        setList->SetCurrentSetAndCount(1, 0);
        setList->GetSetTimes().PrependSetTime();
        setList->PrependSet();
        structure->Arrive();
    }
    prepended = !prepended;
}
