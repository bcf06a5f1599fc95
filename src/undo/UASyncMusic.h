// What the sync-to-music dialog changed, as one step of the drill's history: the set times, the
// use-music-tempo switch, the milliseconds per count of set 1 and every set's tempo, before and
// after. Undo puts the state before back, redo the state after.
#pragma once

#include <vector>

#include "undo/UndoAction.h"

class TimelineModel;

class UASyncMusic : public UndoAction
{
public:
    struct State
    {
        std::vector<int> times;
        bool useMusicTempo = false;
        int msPerCountSet1 = 0;
        std::vector<float> tempos;

        bool operator==(const State& other) const = default;
    };

    // The timeline's state now, with the tempos of the set list's sets.
    static State Capture(const TimelineModel& timeline);

    UASyncMusic(TimelineModel* timeline, State before, State after);
    void HandleUndo() override;

private:
    static void prv_Apply(TimelineModel& timeline, const State& state);

    TimelineModel* timeline;
    State before;
    State after;
    bool undone = false;
};
