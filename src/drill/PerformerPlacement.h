// What a playback step writes of a performer at every count (its place, set and subset) and the
// little else it reads there (whether it is a prop, its figure instance), kept apart from the
// performer in a block of one cache line; and, in a block of their own, the event states at the
// current and the next count, which a step writes where something happens. The blocks of each
// kind are handed out side by side, in the order the performers are made, so a step over
// thousands of performers walks a few pages of them in order rather than one page per performer
// spread through the heap: the performer itself is not read.
#pragma once

#include <cstdint>

#include "ensemble/EventState.h"
#include "foundation/FieldPosition.h"

struct alignas(64) PerformerPlacement
{
    FieldPosition position;
    std::int32_t currentSet = 1;
    std::int32_t currentSubset = 0;
    std::int32_t modelInstance = -1;
    bool isProp = false;

    // A block with the values above, next to the blocks made before it where there is room; any
    // thread may make and free them.
    static PerformerPlacement* Create();
    static void Destroy(PerformerPlacement* placement);
};

struct alignas(64) PerformerStates
{
    EventState current;
    EventState next;

    // As PerformerPlacement's.
    static PerformerStates* Create();
    static void Destroy(PerformerStates* states);
};
