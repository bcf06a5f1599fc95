// Where each selected performer's event lands when a performer tool writes one kind of count event
// across a stretch of the drill (the timeline's member range): performer i gets its event
// i x step counts after the range's start, the whole counts choosing the set and count and the
// fraction becoming the event's delay. A collapsed range, or a single performer, puts every event
// on the start with delay 0. A short-lived record, built for one write.
#pragma once

#include "drill/DrillLocation.h"

class DrillSetListSingleton;
class PerformerGroup;

class PerformanceSpread
{
public:
    struct Placement
    {
        int set = 1;
        int count = 0;
        // In counts: the event is applied that many counts late.
        float delay = 0.0f;
    };

    // The spread of the selection (not owned, may be null) from start to end, counted on the set
    // list given (the set list's instance when null).
    PerformanceSpread(const DrillLocation& start, const DrillLocation& end, PerformerGroup* selection,
                      DrillSetListSingleton* sets = nullptr);
    // The spread over the timeline's member range; without a timeline both ends are the current
    // location.
    static PerformanceSpread FromPlaybackRange(PerformerGroup* selection);

    // The placement of the performer at that index of the selection (0-based). The walk across the
    // sets stops at the last set of the drill: a position past its end lands on its last count.
    Placement GetPlacement(int index) const;

    const DrillLocation& GetStart() const { return start; }
    float GetStep() const { return step; }
    PerformerGroup* GetSelection() const { return selection; }

private:
    DrillSetListSingleton* sets;
    DrillLocation start;
    float step = 0.0f;
    PerformerGroup* selection;
};
