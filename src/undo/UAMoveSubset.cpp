/*
 * Swaps a subset's start count in the set list and for the performers, so that both agree before
 * the timeline recalculates.
 */
#include "undo/UAMoveSubset.h"

#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"

UAMoveSubset::UAMoveSubset(TimelineModel* timeline, int set, int subset, int startCount)
    : timeline(timeline), set(set), subset(subset), startCount(startCount)
{
}

void UAMoveSubset::HandleUndo()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    // Read before the move, which replaces the count that the next call has to put back.
    const int current = setList->GetSetCountForSubset(set, subset, 0);
    setList->MoveSubsetStart(startCount, set, subset);
    PerformerListSingleton::Instance()->SetSubsetCountForAll(startCount, set, subset);
    startCount = current;
    if (timeline)
        timeline->CalculateSetAndCount();
}
