/*
 * Spaces the selected performers' events evenly between two drill locations. The constructor turns
 * the distance in counts into a step per performer, and GetPlacement multiplies it by the index
 * and walks forward through the sets.
 */
#include "ensemble/PerformanceSpread.h"

#include <cmath>

#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PlaybackRange.h"
#include "ensemble/TimelineModel.h"
#include "foundation/WindowServices.h"

PerformanceSpread::PerformanceSpread(const DrillLocation& start, const DrillLocation& end, PerformerGroup* selection,
                                     DrillSetListSingleton* sets)
    : sets(sets != nullptr ? sets : DrillSetListSingleton::Instance()), start(start), selection(selection)
{
    if (start == end)
        return;
    // With 16 counts before set 2, a range from set 1 count 0 to set 2 count 8 is 24 counts long;
    // five performers have four gaps, so the step is 6.
    const int total = (this->sets->GetCountsBeforeSet(end.GetSet()) + end.GetCount()) -
                      (this->sets->GetCountsBeforeSet(start.GetSet()) + start.GetCount());
    const int performers = selection != nullptr ? selection->GetSize() : 0;
    if (performers > 1)
        step = static_cast<float>(total) / static_cast<float>(performers - 1);
}

PerformanceSpread PerformanceSpread::FromPlaybackRange(PerformerGroup* selection)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    const PlaybackRange& range = sets->GetTimelineModel().GetPlaybackRange();
    return PerformanceSpread(range.GetStart(), range.GetEnd(), selection, sets);
}

PerformanceSpread::Placement PerformanceSpread::GetPlacement(int index) const
{
    Placement placement;
    const float x = static_cast<float>(index) * step;
    double whole = 0.0;
    // A step of 4.8 puts index 1 on whole count 4 with a delay of 0.8.
    placement.delay = static_cast<float>(std::modf(static_cast<double>(x), &whole));
    long long v = static_cast<long long>(whole) + start.GetCount();
    int set = start.GetSet();
    const int lastSet = sets->GetNumberOfSets();
    for (;;)
    {
        const int counts = sets->GetCountsForSet(set);
        if (counts <= 0)
            break;
        if (set >= lastSet)
        {
            // The drill ends here: nothing lies beyond the last set's last count.
            if (v > counts)
                v = counts;
            break;
        }
        // A position equal to the set's length belongs to the next set's count 0: with 16 counts
        // in set 1, position 18 becomes set 2, count 2.
        if (v < counts)
            break;
        v -= counts;
        ++set;
    }
    placement.set = set;
    placement.count = static_cast<int>(v < 0 ? 0 : v);
    return placement;
}
