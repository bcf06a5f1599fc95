// A subset boundary dragged on the timeline: the subset's start count as it was. A swap: each
// HandleUndo moves the subset's start (in the set list and in every performer's motion) to the
// stored count and keeps the count it replaced.
#pragma once

#include "undo/UndoAction.h"

class TimelineModel;

class UAMoveSubset : public UndoAction
{
public:
    UAMoveSubset(TimelineModel* timeline, int set, int subset, int startCount);
    void HandleUndo() override;

private:
    TimelineModel* timeline;
    int set;
    int subset;
    int startCount;
};
