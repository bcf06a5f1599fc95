// What a performer keeps from one playback count to the next so that a step need not search its
// set's motion objects and count events from the start: the motion object holding the count (for
// the subset), the motion object at the share of the set (for the place) and where the set's
// next count object lies. Each part is trusted only for the set it was found in and while the edit
// revision is the one noted with it; otherwise it is looked up afresh from the performer's set data.
// The answers are those of MotionControl::GetIndexAtCount, MotionControl::GetPointAtPercent and
// CountControl::GetCountObjectPair.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/VECTOR3.h"

class CountObject;
class MotionObject;
class PerformerSetData;

class PlaybackCursor
{
public:
    // A performer's set data, set n at position n - 1.
    using SetList = std::vector<PerformerSetData*>;

    // The subset of the motion object holding the count in the set (1 <= set <= sets); -1 when
    // the set has no motion objects.
    int SubsetAtCount(const SetList& sets, int set, int count);
    // The point at the share of the set (1 <= set <= sets).
    void PointAtPercent(const SetList& sets, int set, float percentOfSet, VECTOR3& out);
    // The count objects at the count and at the count after it in the set (1 <= set <= sets),
    // null where there is none.
    void CountObjectPair(const SetList& sets, int set, int count, CountObject** atCount, CountObject** atNext);

    // Asks for the memory the calls above will read for the set, count and share of the set, in
    // stages 1, 2, ... that each read only what the stage before asked for (the cursor itself
    // having been asked for first). A hint: it changes nothing the cursor keeps.
    void Prefetch(int stage, int set, int count, float percentOfSet) const;

private:
    using CountMap = std::map<std::int16_t, CountObject*>;

    // The edit revision every part was found under; a part that no longer names its set (0) is
    // looked up afresh.
    std::uint64_t revision = 0;

    // The motion object holding the counts countLow <= count < countHigh.
    int countSet = 0;
    int countLow = 0;
    int countHigh = 0;
    int subset = 0;

    // The set's first count object at or after eventFrom, and its count (past the last: none).
    int eventSet = 0;
    int eventFrom = 0;
    int nextEventCount = 0;
    bool pointFirst = true;
    CountMap::const_iterator nextEvent;
    CountMap::const_iterator eventEnd;

    // The motion object at the shares pointLow < percent <= pointHigh, which starts and ends at
    // the shares pointStart and pointEnd (pointFirst: the set's first object).
    int pointSet = 0;
    float pointLow = 0.0f;
    float pointHigh = 0.0f;
    float pointStart = 0.0f;
    float pointEnd = 0.0f;
    const MotionObject* pointObject = nullptr;

    // Forgets every part when the drill has changed since they were found.
    void prv_CheckRevision();
    void prv_NoteNextEvent();
};
