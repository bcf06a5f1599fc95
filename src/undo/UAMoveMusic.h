// The music moved along the timeline: the music start as it was. A swap: each HandleUndo gives the
// timeline the stored start, moves every set time with the music and keeps the start it replaced.
#pragma once

#include <cstdint>

#include "undo/UndoAction.h"

class TimelineModel;

class UAMoveMusic : public UndoAction
{
public:
    UAMoveMusic(TimelineModel* timeline, std::int64_t musicStart);
    void HandleUndo() override;

private:
    TimelineModel* timeline;
    std::int64_t musicStart;
};
