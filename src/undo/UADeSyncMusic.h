// The music de-synced from the drill: the set times, the use-music-tempo switch and the
// set-times-pending flag as they were. A swap: each HandleUndo exchanges them with the timeline's.
#pragma once

#include <vector>

#include "undo/UndoAction.h"

class TimelineModel;

class UADeSyncMusic : public UndoAction
{
public:
    // Copies the timeline's state.
    explicit UADeSyncMusic(TimelineModel* timeline);
    void HandleUndo() override;

private:
    TimelineModel* timeline;
    std::vector<int> times;
    bool useMusicTempo = false;
    bool recordingSetTimes = false;
};
