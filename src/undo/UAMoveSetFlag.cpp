/*
 * Records the tempo and counts of two neighbouring sets with the timeline's scale and set times
 * when constructed, so it has to be made before the edit. HandleUndo reads the live state in full,
 * writes the recorded one and then keeps the live one for the next call.
 */
#include "undo/UAMoveSetFlag.h"

#include "drill/DrillSetListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/WindowServices.h"

namespace
{
bool InDrill(int set)
{
    return set >= 1 && set <= DrillSetListSingleton::Instance()->GetNumberOfSets();
}
} // namespace

UAMoveSetFlag::UAMoveSetFlag(TimelineModel* timeline, int set) : timeline(timeline), set(set)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    for (int i = 0; i < 2; ++i)
    {
        // In a drill of 5 sets with set 5, the second slot would be set 6 and keeps its -1 values.
        if (!InDrill(set + i))
            continue;
        sets[i].tempo = setList->GetTempoForSet(set + i);
        sets[i].counts = setList->GetCountsForSet(set + i);
    }
    if (timeline)
    {
        scale = timeline->GetScale();
        times = timeline->GetSetTimes();
    }
}

void UAMoveSetFlag::HandleUndo()
{
    if (!timeline)
        return;
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    SetState current[2];
    for (int i = 0; i < 2; ++i)
    {
        if (!InDrill(set + i))
            continue;
        current[i].tempo = setList->GetTempoForSet(set + i);
        current[i].counts = setList->GetCountsForSet(set + i);
    }
    const double currentScale = timeline->GetScale();
    std::vector<int> currentTimes = timeline->GetSetTimes();

    timeline->SetScale(scale);
    // This empties times, which is filled again from currentTimes below.
    timeline->SetSetTimes(std::move(times));
    for (int i = 0; i < 2; ++i)
    {
        // A slot with counts of -1 was never recorded, and writing it would give the set a tempo
        // and counts of -1.
        if (!InDrill(set + i) || sets[i].counts < 0)
            continue;
        setList->SetTempoForSet(sets[i].tempo, set + i);
        setList->SetCountsForSet(set + i, sets[i].counts);
    }

    for (int i = 0; i < 2; ++i)
        sets[i] = current[i];
    scale = currentScale;
    times = std::move(currentTimes);

    timeline->CalculateSetAndCount();
    timeline->RefreshCurrentPosition();
}
