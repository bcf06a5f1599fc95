/*
 * Swaps the music start and shifts the set times by the difference before the timeline
 * recalculates.
 */
#include "undo/UAMoveMusic.h"

#include <vector>

#include "ensemble/TimelineModel.h"

UAMoveMusic::UAMoveMusic(TimelineModel* timeline, std::int64_t musicStart) : timeline(timeline), musicStart(musicStart)
{
}

void UAMoveMusic::HandleUndo()
{
    if (!timeline)
        return;
    const std::int64_t current = timeline->GetMusicStart();
    timeline->SetMusicStart(musicStart);
    // Putting back 40 over a current 100 gives a shift of -60, so a set time of 500 becomes 560.
    const auto shift = static_cast<std::int32_t>(musicStart - current);
    std::vector<int> times = timeline->GetSetTimes();
    for (int& t : times)
        t -= shift;
    timeline->SetSetTimes(std::move(times));
    musicStart = current;
    timeline->CalculateSetAndCount();
    timeline->RefreshCurrentPosition();
}
