/*
 * Answers playback's questions about subset, position and count events from the results of the
 * previous lookup, searching the motion again only when the request leaves the kept range. Three
 * independent caches are held, and a set number of 0 marks one as empty, since sets are numbered
 * from 1. The lookups compare the edit revision before trusting kept pointers or iterators,
 * because an edit may have destroyed what they refer to. Prefetch only reads the caches, so it
 * helps once a lookup has filled them.
 */
#include "drill/PlaybackCursor.h"

#include <iterator>
#include <limits>
#include <type_traits>

#include "drill/PerformerSetData.h"
#include "ensemble/CountControl.h"
#include "ensemble/MotionControl.h"
#include "foundation/EditRevision.h"
#include "foundation/Prefetch.h"

static_assert(std::is_same_v<std::map<std::int16_t, CountObject*>, CountControl::CountMap>,
              "the cursor walks the count control's own map");

int PlaybackCursor::SubsetAtCount(const SetList& sets, int set, int count)
{
    prv_CheckRevision();
    // The kept range is half-open: with 8 to 16, count 15 is answered from it and count 16 causes
    // a new search.
    if (countSet == set && countLow <= count && count < countHigh)
        return subset;
    const MotionControl& motion = *sets[static_cast<size_t>(set - 1)]->GetMotionControl();
    const MotionControl::CountSpan span = motion.GetSpanAtCount(count);
    if (span.index < 0)
    {
        countSet = 0;
        return -1;
    }
    countSet = set;
    countLow = span.low;
    countHigh = span.high;
    subset = motion.GetMotionObjects()[static_cast<size_t>(span.index)]->GetSubset();
    return subset;
}

void PlaybackCursor::PointAtPercent(const SetList& sets, int set, float percentOfSet, VECTOR3& out)
{
    prv_CheckRevision();
    MotionControl::PercentSpan span;
    // Here the lower bound is excluded and the upper included, the reverse of the count range, so
    // a percentage exactly on pointLow is searched again.
    if (pointSet == set && pointLow < percentOfSet && percentOfSet <= pointHigh)
    {
        span.object = pointObject;
        span.first = pointFirst;
        span.start = pointStart;
        span.end = pointEnd;
    }
    else
    {
        span = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetSpanAtPercent(percentOfSet);
        pointSet = span.object ? set : 0;
        pointObject = span.object;
        pointFirst = span.first;
        pointLow = span.low;
        pointHigh = span.high;
        pointStart = span.start;
        pointEnd = span.end;
    }
    MotionControl::GetPointInSpan(span, percentOfSet, out);
}

void PlaybackCursor::CountObjectPair(const SetList& sets, int set, int count, CountObject** atCount,
                                     CountObject** atNext)
{
    *atCount = nullptr;
    *atNext = nullptr;
    // Counts are stored as 16-bit numbers: a count (or the one after it) beyond them is looked up.
    if (count < 0 || count >= std::numeric_limits<std::int16_t>::max())
    {
        eventSet = 0;
        sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetCountControl().GetCountObjectPair(count, atCount,
                                                                                                      atNext);
        return;
    }
    prv_CheckRevision();
    if (eventSet == set && eventFrom <= count)
    {
        // Forward play steps through the map instead of searching. With events at 0, 8 and 16,
        // moving from count 8 to 9 advances once, to 16. Going back before eventFrom takes the
        // other branch.
        while (nextEventCount < count)
        {
            ++nextEvent;
            prv_NoteNextEvent();
        }
    }
    else
    {
        const CountControl::CountMap& map =
            sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetCountControl().GetCountMap();
        // A set is mostly entered at its start, where the map's first object is at hand.
        nextEvent = map.begin();
        if (nextEvent != map.end() && nextEvent->first < count)
            nextEvent = map.lower_bound(static_cast<std::int16_t>(count));
        eventEnd = map.end();
        eventSet = set;
        prv_NoteNextEvent();
    }
    eventFrom = count;
    if (nextEventCount == count)
    {
        *atCount = nextEvent->second;
        const auto after = std::next(nextEvent);
        if (after != eventEnd && after->first == count + 1)
            *atNext = after->second;
    }
    else if (nextEventCount == count + 1)
        *atNext = nextEvent->second;
}

void PlaybackCursor::Prefetch(int stage, int set, int count, float percentOfSet) const
{
    // Only what was kept for this set, under the current edit revision, can be asked for ahead:
    // anything else may point at objects that are gone.
    if (revision != EditRevision::Current())
        return;
    const bool pointKept = pointSet == set && pointObject != nullptr;
    // The set is compared first, so the iterators are examined only when they belong to a
    // looked-up map.
    const bool eventKept = eventSet == set && nextEvent != eventEnd && nextEventCount <= count + 1;
    // Stage 1 fetches the motion object and map node themselves; later stages read pointers inside
    // them, so they should follow it.
    if (stage == 1)
    {
        if (pointKept)
            zeq::PrefetchBytes(pointObject, sizeof(MotionObject));
        if (eventKept)
            zeq::PrefetchObject(&*nextEvent);
        return;
    }
    if (pointKept)
    {
        const float span = pointEnd - pointStart;
        // Position within the span: from 0.25 to 0.75, a percentage of 0.5 gives 0.5. The first
        // span is measured from zero, and empty spans give 0 instead of dividing by zero.
        const float local = pointFirst ? (pointEnd == 0.0f ? 0.0f : percentOfSet / pointEnd)
                                       : (span == 0.0f ? 0.0f : (percentOfSet - pointStart) / span);
        pointObject->PrefetchForPoint(stage - 1, local);
    }
    if (stage == 2 && eventKept)
        zeq::PrefetchObject(nextEvent->second);
}

void PlaybackCursor::prv_CheckRevision()
{
    const std::uint64_t current = EditRevision::Current();
    if (revision == current)
        return;
    revision = current;
    countSet = 0;
    eventSet = 0;
    pointSet = 0;
}

void PlaybackCursor::prv_NoteNextEvent()
{
    // The largest int stands for no further event, which ends the stepping loop and matches no
    // count that reaches it.
    nextEventCount = nextEvent == eventEnd ? std::numeric_limits<int>::max() : nextEvent->first;
}
