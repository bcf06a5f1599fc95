// A set flag moved on the timeline (or a set's tempo changed): the tempo and counts of the set and
// of the set after it, the timeline's scale and its set times as they were. A swap: each
// HandleUndo gives them back and keeps what it replaced. Sets outside the drill are skipped.
#pragma once

#include <vector>

#include "undo/UndoAction.h"

class TimelineModel;

class UAMoveSetFlag : public UndoAction
{
public:
    UAMoveSetFlag(TimelineModel* timeline, int set);
    void HandleUndo() override;

private:
    struct SetState
    {
        // -1: not recorded (the set did not exist).
        float tempo = -1.0f;
        int counts = -1;
    };

    TimelineModel* timeline;
    int set;
    SetState sets[2];
    double scale = 0.0;
    std::vector<int> times;
};
