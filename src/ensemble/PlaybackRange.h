// A stretch of the drill between two locations, as the timeline keeps it for playback (the active
// range) and for the tools' From/Until fields (the member range). One end is the active marker, the
// one the next edit moves. Unless reversal is allowed the range keeps its start at or before its
// end, exchanging the ends (and the active marker with them) when an edit crosses them over.
//
// A range is a plain value: copies are independent and the active marker is known by its index.
#pragma once

#include "drill/DrillLocation.h"

class PlaybackRange
{
public:
    static constexpr int kStart = 0;
    static constexpr int kEnd = 1;

    // Both ends at set 1, subset 0, count 0; the end is active; not reversible; follows the sets;
    // neither end locked.
    PlaybackRange();

    DrillLocation GetStart() const { return start; }
    DrillLocation GetEnd() const { return end; }
    // The ends themselves, so that the timeline can place their markers.
    DrillLocation& GetStartPtr() { return start; }
    DrillLocation& GetEndPtr() { return end; }
    // Take the location's set, subset, count and marker x; the range is not reordered.
    void SetStart(const DrillLocation& location) { start = location; }
    void SetEnd(const DrillLocation& location) { end = location; }

    // 0 makes the start, 1 the end the active marker.
    void SelectMarker(int which) { activeIndex = which == kStart ? kStart : kEnd; }
    int GetActiveIndex() const { return activeIndex; }
    // Moves the active marker (the subset only when it is 0 or more), then orders the range.
    void SetActiveLocation(int set, int count, int subset);

    void SetAllowReversed(bool allow);
    bool GetAllowReversed() const { return allowReversed; }
    void SetFollowSets(bool follow) { followSets = follow; }
    bool GetFollowSets() const { return followSets; }
    bool IsStartLocked() const { return startLocked; }
    bool IsEndLocked() const { return endLocked; }
    void SetStartLocked(bool locked) { startLocked = locked; }
    void SetEndLocked(bool locked) { endLocked = locked; }

    // Unless reversal is allowed: when the start lies in a later set than the end, or in the same
    // set at a later count, the ends exchange their set, subset, count and marker x (each keeps its
    // marker's y and size) and the other end becomes the active one. Subsets alone never reorder.
    void Order();

private:
    DrillLocation& prv_Active() { return activeIndex == kStart ? start : end; }

    DrillLocation start {1, 0, 0};
    DrillLocation end {1, 0, 0};
    int activeIndex = kEnd;
    bool allowReversed = false;
    bool followSets = true;
    bool startLocked = false;
    bool endLocked = false;
};
