// Performer: the event state and place at a count, walking from subset to subset, path lengths,
// steps and labels.
#include "drill/Performer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "drill/DrillCount.h"
#include "drill/DrillLocation.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerSetData.h"
#include "drill/Subset.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountObject.h"
#include "ensemble/EventState.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/FigureServices.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Prefetch.h"
#include "models/props/PropBase.h"
#include "platform/Log.h"

// ---------------------------------------------------------------------------------------------
// State at a count

namespace
{
// Applies the set's count objects at the counts after..upTo to a state in count order, delays
// ignored: the counts without one have nothing to apply.
void ApplyEventsBetween(const PerformerSetData& data, int after, int upTo, EventState& state)
{
    // The map is ordered by count, which lets the walk below begin at a bound and stop at the
    // first count past upTo.
    const CountControl::CountMap& events = data.GetMotionControl()->GetCountControl().GetCountMap();
    // `after` itself is excluded: -1 starts at count 0, and 3 with upTo 5 applies counts 4 and 5.
    const int from = std::max(after + 1, 0);
    // The map's keys are 16 bits wide. A larger start has no key to match and would wrap to a
    // wrong count in the cast below.
    if (from > upTo || from > std::numeric_limits<std::int16_t>::max())
        return;
    // From a set's start the walk begins at the first object, which the map holds at hand.
    auto it = events.begin();
    if (it != events.end() && it->first < from)
        it = events.lower_bound(static_cast<std::int16_t>(from));
    for (; it != events.end() && it->first <= upTo; ++it)
        it->second->GetCurrentStatus(state, false, 0);
}

// The same from a performer's count objects of the set as a playback table lists them.
void ApplyEventsBetween(std::span<const PlaybackTable::Event> events, int after, int upTo, EventState& state)
{
    const int from = std::max(after + 1, 0);
    if (from > upTo || from > std::numeric_limits<std::int16_t>::max())
        return;
    // The break relies on the table listing the events in ascending count order.
    for (const PlaybackTable::Event& event : events)
    {
        if (event.count > upTo)
            break;
        if (event.count >= from)
            event.object->GetCurrentStatus(state, false, 0);
    }
}
} // namespace

// Replays the set from its beginning: -1 makes count 0 the first one applied, and `count` itself
// is included. The state passed in should therefore be the set's starting state.
void Performer::prv_ApplyEventsUpTo(const PerformerSetData& data, int count, EventState& state) const
{
    ApplyEventsBetween(data, -1, count, state);
}

void Performer::SetCurrentSetAndCount(int set, int count, bool incremental)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    // Zero or a negative set means the performer's current one, and a count of -1 the set list's
    // current count. Both are settled here, before the set list turns them into a DrillCount with
    // its next count and tempo.
    if (set <= 0)
        set = currentSet;
    if (count == -1)
        count = setList->GetCurrentCount();
    SetCurrentSetAndCount(setList->GetDrillCountAt(set, count), incremental);
}

// Turns a negative subset, the sign that no motion object was found for the count, into subset 0
// with an error in the log, so that currentSubset is never negative.
int Performer::prv_FoundSubset(int subset)
{
    if (subset < 0)
    {
        ZLOG_ERROR("Performer::SetCurrentSetAndCount", "Performer::SetCurrentSetAndCount: MO out of range: loc=%d", subset);
        return 0;
    }
    return subset;
}

void Performer::SetCurrentSetAndCount(const DrillCount& at, bool incremental)
{
    // The set number is taken over before it is checked. If the performer has no such set, the
    // return below leaves its subset and event states as they were.
    if (at.set > 0)
        currentSet = at.set;
    const int count = at.count;
    if (currentSet < 1 || currentSet > GetNumberOfSets())
        return;

    // The cursor answers from what it kept while the set and its data are unchanged, so a
    // playback step reads the set data only where something happens.
    currentSubset = prv_FoundSubset(cursor.SubsetAtCount(sets, currentSet, count));

    // Within a set the next count is the count after, and the cursor has the count objects of
    // both; the set data are read only where the step needs them.
    const int nextSetNumber = at.nextSet;
    const int nextCount = at.nextCount;
    // False on the last count of a set, where the next count belongs to the following set, and
    // also when the next count is not simply one further on.
    const bool nextInSet = nextSetNumber == currentSet && nextCount == count + 1;
    const bool hasNext = nextSetNumber >= 1 && nextSetNumber <= GetNumberOfSets();
    // Set numbers start at 1 and the vector at 0. After the performer's last set there is no next
    // data, and the pointer stays null.
    const PerformerSetData* nextData = hasNext ? sets[static_cast<size_t>(nextSetNumber - 1)] : nullptr;

    CountObject* countEvents = nullptr;
    CountObject* nextEvents = nullptr;
    if (incremental)
    {
        CountObject* afterEvents = nullptr;
        // One lookup gives the objects at count and at count + 1; the second is used only when
        // that really is the next count.
        cursor.CountObjectPair(sets, currentSet, count, &countEvents, &afterEvents);
        if (nextInSet)
            nextEvents = afterEvents;
        else if (nextData)
            nextEvents = nextData->GetMotionControl()->GetCountControl().GetCountObject(nextCount);
    }
    const PerformerSetData& data = *sets[static_cast<size_t>(currentSet - 1)];
    // Without a table there are no kept states: the null starts and the last function, which finds
    // nothing, make a jump replay the events from the set's own starting state.
    prv_ApplyCountState(placement, states, at, incremental, data, nullptr, nextData, nullptr, countEvents, nextEvents,
                        [](const PerformerSetData& data, int after, int upTo, EventState& state) {
                            ApplyEventsBetween(data, after, upTo, state);
                        },
                        [](const PerformerSetData&, int) -> const EventState* { return nullptr; });
}

// Shared by the route through the cursor and the one through a PlaybackTable. The caller supplies
// where events and kept states come from, and this function decides which are applied to the
// current and the next state. It writes to `held`, while the pose and uniform from before the
// change go into the performer's own members for prv_UpdateFigure.
template <class ApplyBetween, class KeptAt>
void Performer::prv_ApplyCountState(const PerformerPlacement& placed, PerformerStates& held, const DrillCount& at,
                                    bool incremental, const PerformerSetData& data,
                                    const EventState* keptStart, const PerformerSetData* nextData,
                                    const EventState* keptNextStart, CountObject* countEvents,
                                    CountObject* nextEvents, const ApplyBetween& applyBetween, const KeptAt& keptAt)
{
    // The starting states are read only where the count needs them: most counts of a playback
    // do not.
    const auto startOf = [&]() -> const EventState& { return keptStart ? *keptStart : data.GetStartState(); };
    const auto nextStartOf = [&]() -> const EventState& {
        return keptNextStart ? *keptNextStart : nextData->GetStartState();
    };
    // Most counts of a playback hold no events: the current state stays as it is, and the pose
    // and uniform before the change are kept only when it may change.
    const int count = at.count;
    const int nextSetNumber = at.nextSet;
    const int nextCount = at.nextCount;
    const bool nextInSet = nextSetNumber == placed.currentSet && nextCount == count + 1;
    // A jump, the first count of a set and a count with events can change the current state; any
    // other step leaves it alone.
    const bool stateMayChange = !incremental || count == 0 || countEvents != nullptr;
    // The pose and uniform before the change are compared only when there are figures to update.
    if (stateMayChange && GetFigureServices().HasFigures())
    {
        previousPose = *held.current.GetInstrumentPose();
        previousUniform = *held.current.GetUniformChange();
    }

    if (incremental)
    {
        const PerformerSetData* next = nextInSet ? nullptr : nextData;
        // A set begins from its own starting state, dropping whatever the previous set left
        // behind.
        if (count == 0)
        {
            // The second copy reads the first, which is at hand, not the set's state again.
            held.current = startOf();
            held.next = held.current;
        }
        // The next count lies in another set, so its state begins from that set's start before the
        // events of that count are applied below.
        if (next && nextSetNumber != placed.currentSet)
            held.next = nextStartOf();
        // A step adds just this count's events to the state carried over from the step before.
        // Counts must therefore be stepped through one at a time; after leaping over some, a call
        // with incremental false is needed to rebuild the state.
        if (countEvents)
            countEvents->GetCurrentStatus(held.current, true, at.msPerCount);
        if (nextEvents)
            nextEvents->GetCurrentStatus(held.next, true, at.nextMsPerCount);
    }
    else
    {
        const PerformerSetData* next = nextData;
        // A jump cannot trust the state held so far. It takes the state kept for this count or
        // replays every event from the set's start up to the count.
        if (const EventState* kept = keptAt(data, count))
            held.current = *kept;
        else
        {
            held.current = startOf();
            applyBetween(data, -1, count, held.current);
        }
        // For count 3 and next count 4, the current state is replayed over 0 to 3, then copied,
        // and only count 4 is applied to the copy.
        if (next == &data && nextCount >= count)
        {
            // The next count later in the same set: its state is the current one with the events
            // after the count, not a second replay from the set's start.
            if (const EventState* kept = keptAt(data, nextCount))
                held.next = *kept;
            else
            {
                held.next = held.current;
                applyBetween(data, count, nextCount, held.next);
            }
        }
        else if (const EventState* kept = next ? keptAt(*next, nextCount) : nullptr)
            held.next = *kept;
        else
        {
            // Reached when the next count is in another set, or earlier in this one: the state is
            // replayed from the start of the next count's set. With no next set at all, the next
            // state is this set's starting state without events.
            if (next)
                held.next = nextStartOf();
            else
                held.next = startOf();
            if (next)
                applyBetween(*next, -1, nextCount, held.next);
        }
    }
    // Has to come after the events, since it compares the finished state with the pose and uniform
    // saved at the top.
    prv_UpdateFigure(placed.modelInstance, held.current, incremental, stateMayChange);
}

// Sets the states first, then the place. The height is worked out from the new point, so prop
// carriers that move at the same count should already have been placed; the order of the calls is
// up to the caller.
void Performer::ApplyDrillCount(const DrillCount& at, bool incremental, std::span<const Performer* const> propPerformers)
{
    SetCurrentSetAndCount(at, incremental);
    const int set = at.set;
    VECTOR3 point;
    // Without such a set the performer stays where it is; only the height of a non-prop is worked
    // out again.
    if (set < 1 || set > GetNumberOfSets())
        point = position.GetVector();
    else if (at.count < 0 || at.count >= at.setCounts)
        point = sets[static_cast<size_t>(set - 1)]->GetDot().GetVector();
    else
        cursor.PointAtPercent(sets, set, static_cast<float>(at.count) / static_cast<float>(at.setCounts), point);
    if (!isProp)
    {
        point.v[2] = StandHeightOn(point, propPerformers);
    }
    position.SetVector(point);
}

namespace
{
// The stages of PrefetchAhead and how many performers apart they run: the last stage runs
// kStride performers ahead of the performer being placed, the first kStages * kStride.
constexpr int kPrefetchStages = 5;
constexpr std::size_t kPrefetchStride = 4;
} // namespace

// Call this for each index in turn: a performer then meets stage 0 first and stage 4 last, each
// stage reading what the one before asked for. These are hints to the processor and change no
// result, so the first few performers, which miss some or all stages, are merely slower.
void Performer::PrefetchAhead(std::span<const std::shared_ptr<Performer>> performers, std::size_t index, int set,
                              int count, float percentOfSet, bool rebuild)
{
    for (int stage = 0; stage < kPrefetchStages; ++stage)
    {
        // With five stages and a stride of 4, stage 0 looks 20 performers ahead and stage 4 looks
        // 4 ahead.
        const std::size_t ahead = index + static_cast<std::size_t>(kPrefetchStages - stage) * kPrefetchStride;
        if (ahead < performers.size())
            performers[ahead]->prv_PrefetchStep(stage, set, count, percentOfSet, rebuild);
    }
}

void Performer::prv_PrefetchStep(int stage, int set, int count, float percentOfSet, bool rebuild) const
{
    if (stage == 0)
    {
        // What a step reads of the performer itself lies between its set list and its cursor.
        const char* first = reinterpret_cast<const char*>(&sets);
        // Depends on the order of the members in the class: `sets` must be declared before
        // `cursor`. The range ends one past the cursor, so members between the two are covered as
        // well.
        zeq::PrefetchBytes(first, static_cast<std::size_t>(reinterpret_cast<const char*>(&cursor + 1) - first));
        return;
    }
    const bool validSet = set >= 1 && set <= static_cast<int>(sets.size());
    rebuild = rebuild && validSet;
    // The pointer is read from stage 2 on, because stage 1 has only just asked for the vector slot
    // that holds it; reading it earlier would wait for memory.
    const PerformerSetData* data = validSet && stage >= 2 ? sets[static_cast<std::size_t>(set - 1)] : nullptr;
    switch (stage)
    {
    case 1:
        // Asked for with the intent to write, as the step stores the subset and position there.
        zeq::PrefetchObjectForWrite(&placement);
        if (validSet)
            zeq::Prefetch(&sets[static_cast<std::size_t>(set - 1)]);
        if (rebuild)
        {
            zeq::PrefetchObject(&currentState);
            zeq::PrefetchObject(&nextState);
        }
        break;
    case 2:
        // The set data: its starting state and motion are read when the states are rebuilt or
        // the cursor looks the set up afresh.
        zeq::PrefetchObject(data);
        break;
    case 3:
        // The set data were asked for in stage 2, so following their pointers should no longer
        // stall. The starting state is wanted only when the states are rebuilt from it.
        if (data)
        {
            if (rebuild)
                zeq::PrefetchObject(&data->GetStartState());
            zeq::PrefetchObject(data->GetMotionControl());
        }
        break;
    case 4:
        if (data && rebuild)
        {
            // Brings in the array of motion object pointers, not the objects they point to.
            const MotionControl::MotionList& objects = data->GetMotionControl()->GetMotionObjects();
            zeq::PrefetchBytes(objects.data(), objects.size() * sizeof(objects[0]));
            zeq::PrefetchObject(&data->GetMotionControl()->GetCountControl());
        }
        break;
    default:
        break;
    }
    // The cursor adds its own hints for stages 1 to 4; stage 0 has already returned above.
    cursor.Prefetch(stage, set, count, percentOfSet);
}

void Performer::ApplyDrillCountToAll(std::span<const std::shared_ptr<Performer>> performers, const DrillCount& at,
                                     bool incremental, std::span<const Performer* const> propPerformers, bool skipProps)
{
    // A set without counts gives 0 here instead of a division by zero. The value only steers the
    // prefetching; ApplyDrillCount works out its own share.
    const float percent =
        at.setCounts > 0 ? static_cast<float>(at.count) / static_cast<float>(at.setCounts) : 0.0f;
    for (std::size_t i = 0; i < performers.size(); ++i)
    {
        // The last argument says whether the states are rebuilt from the set's start, which is the
        // case for a jump and at count 0.
        PrefetchAhead(performers, i, at.set, at.count, percent, !incremental || at.count == 0);
        Performer& performer = *performers[i];
        if (!skipProps || !performer.isProp)
            performer.ApplyDrillCount(at, incremental, propPerformers);
    }
}

// Does the same for all performers as the overload without a table, but takes points, subsets and
// events from the table. Row i of the table belongs to performers[i], so both must be in the same
// order.
void Performer::ApplyDrillCountToAll(PlaybackTable& table, std::span<const std::shared_ptr<Performer>> performers,
                                     const DrillCount& at, bool incremental,
                                     std::span<const Performer* const> propPerformers, bool skipProps)
{
    // A step fills in every count of a set it enters, a jump only its own count. Where the
    // states are made anew from the set's start (a set's first count) the table keeps the
    // distinct starting states too, and for a jump the states each count object leaves.
    const bool rebuild = !incremental || at.count == 0;
    using Kept = PlaybackTable::Kept;
    // A step inside a set needs nothing kept, a step onto count 0 needs the starting states, and a
    // jump needs the states after the count objects.
    const Kept kept = incremental ? (rebuild ? Kept::kStarts : Kept::kNothing) : Kept::kStates;
    const PlaybackTable::SetTable* current =
        at.set >= 1 ? table.Get(performers, at.set, at.setCounts, at.count, incremental, kept) : nullptr;
    // No table for this set: every performer goes through its own cursor instead.
    if (!current)
    {
        ApplyDrillCountToAll(performers, at, incremental, propPerformers, skipProps);
        return;
    }
    const bool nextInOtherSet = at.nextSet != at.set;
    // When the next count is in the same set, `next` is the current table. It may be null when
    // there is no table for the other set, and so is tested before use.
    const PlaybackTable::SetTable* next =
        nextInOtherSet ? table.GetEvents(performers, at.nextSet, incremental ? Kept::kStarts : kept) : current;

    // The counts whose count objects the pass applies: in the count's set from `low` to `high`,
    // and in the next count's set, when it is another, from `nextLow` to the next count.
    const int low = incremental ? at.count : 0;
    // A step at count 3 with next count 4 visits objects 3 and 4. A jump to count 3 whose next
    // count is 0 of another set visits 0 to 3 here and 0 there.
    const int high = nextInOtherSet ? at.count : std::max(at.count, at.nextCount);
    const int nextLow = incremental ? at.nextCount : 0;
    const auto forEachObject = [&](std::size_t index, const auto& visit) {
        // Both loops stop at the first event past their range and so rely on ascending counts.
        for (const PlaybackTable::Event& event : current->GetEvents(index))
        {
            if (event.count > high)
                break;
            if (event.count >= low)
                visit(*event.object);
        }
        if (nextInOtherSet && next)
            for (const PlaybackTable::Event& event : next->GetEvents(index))
            {
                if (event.count > at.nextCount)
                    break;
                if (event.count >= nextLow)
                    visit(*event.object);
            }
    };

    // A jump takes the states from the table's kept ones where it has them, reading no count
    // object.
    const auto readsObjects = [&](std::size_t index) {
        // A step always applies count objects. A jump does so when the states are missing from the
        // table for this set, or for the next set where the performer has data in it.
        return incremental || !current->KeepsStatesOf(index) ||
               (nextInOtherSet && next && next->GetData(index) && !next->KeepsStatesOf(index));
    };

    // The table and the placements are read in order; what else a performer reads lies spread
    // through the heap, and each stage asks for what the stage before brought in: first its set
    // data and its count objects, then the states it writes, the starting states and the first of
    // each count object's events, then those events.
    constexpr std::size_t kStride = 4;
    const auto prefetch = [&](std::size_t index, int stage) {
        const PerformerSetData* data = current->GetData(index);
        // A performer without this set takes the slower route through ApplyDrillCount, for which
        // nothing is fetched here.
        if (!data)
            return;
        switch (stage)
        {
        case 0:
        {
            // From the table a performer reads none of itself but its placement, which lies in
            // order in the table; the performer is read only where a count object or a new start
            // changes its states.
            if (rebuild && !current->GetKeptStart(index))
                zeq::PrefetchObject(data);
            if (readsObjects(index))
                forEachObject(index, [](const CountObject& object) { zeq::Prefetch(&object); });
            break;
        }
        case 1:
            if (rebuild)
            {
                zeq::PrefetchObjectForWrite(current->GetStates(index));
                // Following `data` to its starting state is cheap by now, since stage 0 asked for
                // the data in exactly the case where no start is kept.
                const EventState* kept = current->GetKeptStart(index);
                zeq::PrefetchObject(kept ? kept : &data->GetStartState());
            }
            if (readsObjects(index))
                forEachObject(index, [](const CountObject& object) {
                    // front() on an empty list is undefined, so an object without events is passed
                    // over, here and in the last stage.
                    if (!object.GetEvents().empty())
                        zeq::Prefetch(&object.GetEvents().front());
                });
            break;
        default:
            if (readsObjects(index))
                forEachObject(index, [](const CountObject& object) {
                    // The list holds pointers: stage 1 fetched the first pointer, and this fetches
                    // the first cache line of the event it points to.
                    if (!object.GetEvents().empty())
                        zeq::PrefetchBytes(object.GetEvents().front(), zeq::kCacheLine);
                });
            break;
        }
    };
    const std::size_t size = performers.size();
    for (std::size_t i = 0; i < size; ++i)
    {
        // The three stages run 12, 8 and 4 performers ahead. Near the end of the list the farther
        // ones stop first.
        if (i + 3 * kStride < size)
            prefetch(i + 3 * kStride, 0);
        if (i + 2 * kStride < size)
            prefetch(i + 2 * kStride, 1);
        if (i + kStride < size)
            prefetch(i + kStride, 2);
        PerformerPlacement& placed = *current->GetPlacement(i);
        // The prop flag is read from the placement, so a skipped prop is never touched itself.
        if (!skipProps || !placed.isProp)
            performers[i]->prv_ApplyTableCount(placed, *current, next, i, at, incremental, propPerformers);
    }
}

// The table's counterpart of ApplyDrillCount for one performer. `index` is its row in both tables,
// and `placed` is its placement as the table holds it.
void Performer::prv_ApplyTableCount(PerformerPlacement& placed, const PlaybackTable::SetTable& table,
                                    const PlaybackTable::SetTable* nextTable, std::size_t index,
                                    const DrillCount& at, bool incremental,
                                    std::span<const Performer* const> propPerformers)
{
    const PerformerSetData* data = table.GetData(index);
    if (!data)
    {
        // Without the set the performer keeps its state and place as ApplyDrillCount leaves them.
        ApplyDrillCount(at, incremental, propPerformers);
        return;
    }
    // The placement, not the performer's members naming it: the performer itself is read only
    // where its states change.
    placed.currentSet = at.set;
    const int count = at.count;
    // The table answers where the cursor does on the other route; a negative answer becomes subset
    // 0 in the same way.
    placed.currentSubset = prv_FoundSubset(table.GetSubset(count, index));
    const PerformerSetData* nextData = nextTable ? nextTable->GetData(index) : nullptr;
    CountObject* countEvents = nullptr;
    CountObject* nextEvents = nullptr;
    if (incremental)
    {
        // As with the cursor, the next count's object is looked up in this set when the count is
        // simply one further on, and otherwise in the next set's table if the performer has data
        // there.
        countEvents = table.GetEventAt(index, count);
        if (at.nextSet == at.set && at.nextCount == count + 1)
            nextEvents = table.GetEventAt(index, count + 1);
        else if (nextData)
            nextEvents = nextTable->GetEventAt(index, at.nextCount);
    }
    // Both functions tell the two tables apart by the address of the set data they receive. Data
    // other than this set's are passed only when nextData is set, so nextTable is not null where
    // it is dereferenced.
    prv_ApplyCountState(placed, *table.GetStates(index), at, incremental, *data, table.GetKeptStart(index), nextData,
                        nextData ? nextTable->GetKeptStart(index) : nullptr, countEvents, nextEvents,
                        [&](const PerformerSetData& events, int after, int upTo, EventState& state) {
                            const PlaybackTable::SetTable& holder = &events == data ? table : *nextTable;
                            ApplyEventsBetween(holder.GetEvents(index), after, upTo, state);
                        },
                        [&](const PerformerSetData& events, int upTo) {
                            const PlaybackTable::SetTable& holder = &events == data ? table : *nextTable;
                            return holder.GetKeptStateAt(index, upTo);
                        });
    // The point is already worked out in the table; only the height is found anew, because it
    // depends on where the carriers stand now.
    VECTOR3 point = table.GetPoint(count, index);
    if (!placed.isProp)
        point.v[2] = StandHeightOn(point, propPerformers);
    placed.position.SetVector(point);
}

// Takes the highest carrier, not the sum: heights of 0.5 and 1.2 give 1.2. The start value makes 0
// the lowest result, which is also the answer with no carriers.
float Performer::StandHeightOn(const VECTOR3& point, std::span<const Performer* const> carriers)
{
    float height = 0.0f;
    for (const Performer* carrier : carriers)
        height = std::max(height, carrier->GetStandHeightAt(point));
    return height;
}

float Performer::GetStandHeightAt(const VECTOR3& point) const
{
    if (!isProp || !prop)
        return 0.0f;
    // The height depends on the way the carrier faces as well as its place, since the prop turns
    // with it. Without a facing event the angle is 0.
    const CEAngleUpperBody* facing = currentState.GetAngleUpperBody();
    const float angle = facing ? facing->GetAngle() : 0.0f;
    return prop->GetStandHeight(point, const_cast<FieldPosition&>(position).GetVector(), angle);
}

// Passes changes of pose and uniform on to the figure display. The state is not const because a
// pose that does not propagate is replaced by the earlier one after it has been shown, so that it
// does not stay in force at later counts.
void Performer::prv_UpdateFigure(int instance, EventState& current, bool incremental, bool stateMayChange)
{
    FigureServices& figures = GetFigureServices();
    // The equipment calls below name no figure, so the current one has to be chosen first.
    figures.SetCurrentFigure(modelName, instance);
    if (!figures.HasFigures())
        return;

    // An unchanged state has the pose and uniform it had before.
    CEInstrumentPose* pose = current.GetInstrumentPose();
    // previousPose is saved only when the state may change. Testing that first keeps a pose saved
    // at some earlier count out of the comparison.
    const bool poseChanged = stateMayChange && !(*pose == previousPose);
    // This one model has its equipment set on every call, changed or not.
    if (poseChanged || modelName == wxS("Sally"))
    {
        // A pose with a type of its own is set directly. Others are played by name, but after a
        // jump only if they propagate, so that a one-time action from an earlier count is not
        // played again.
        if (pose->GetPoseType() != CEInstrumentPose::kPoseOther)
            figures.SetFigureEquipmentPose(pose->GetPoseType(), 0.0f);
        else if (incremental || pose->GetPropagate())
            figures.SetFigureEquipmentAction(pose->GetAnimationName(), 0.0f);
        // A pose that does not propagate acts once.
        if (stateMayChange && !pose->GetPropagate())
            *pose = previousPose;
    }
    const CEUniformChange* uniform = current.GetUniformChange();
    if (stateMayChange && !(*uniform == previousUniform))
        figures.SetFigureUniform(modelName, instance, wxString::FromUTF8(uniform->GetUniform()));
}

// Looks the place up without the cursor and without moving the performer. For a set it does not
// have, the answer is the dot of the set list's current set or, failing that, where the performer
// stands now.
VECTOR3 Performer::GetPositionAtCount(int set, int count) const
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const int counts = setList->GetCountsForSet(set);
    if (set < 1 || set > GetNumberOfSets())
    {
        const int current = setList->GetCurrentSet();
        if (current >= 1 && current <= GetNumberOfSets())
            return const_cast<FieldPosition&>(sets[static_cast<size_t>(current - 1)]->GetDot()).GetVector();
        return const_cast<FieldPosition&>(position).GetVector();
    }
    const PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    // Also catches a set of 0 counts, which would otherwise divide by zero below.
    if (count < 0 || count >= counts)
        return const_cast<FieldPosition&>(data.GetDot()).GetVector();
    VECTOR3 point;
    data.GetMotionControl()->GetPointAtPercent(point, static_cast<float>(count) / static_cast<float>(counts));
    return point;
}

VECTOR3 Performer::GetPositionAtSubset(int set, int subset) const
{
    // An unknown set gives a default-constructed vector, while an unknown subset of a known set
    // gives the set's dot.
    if (set < 1 || set > GetNumberOfSets())
        return VECTOR3();
    const PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    if (subset == 0 || !IsValidSubset(set, subset))
        return const_cast<FieldPosition&>(data.GetDot()).GetVector();
    VECTOR3 point;
    data.GetMotionControl()->GetSubsetStartPosition(point, subset);
    return point;
}

// Finds the subset before the given one, with the index of its motion object: in the same set if
// there is one, otherwise the last subset of the set before. If nothing comes before, or the
// performer lacks the subset, the result is false and the outputs are set 1, subset 0, index 0.
bool Performer::FindMotionObject(int set, int subset, int* outSet, int* outSubset, int* outIndex) const
{
    int foundSet = 1;
    int foundSubset = 0;
    int foundIndex = 0;
    bool found = false;
    if (HasSubset(set, subset))
    {
        int index = 0;
        const int previous = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetPreviousSubset(subset, &index);
        if (previous >= 0)
        {
            foundSet = set;
            foundSubset = previous;
            foundIndex = index;
            found = true;
        }
        else if (set > 1)
        {
            foundSet = set - 1;
            // For set 3 this reads sets[1], the data of set 2.
            foundSubset = sets[static_cast<size_t>(set - 2)]->GetMotionControl()->GetLastSubset(&index);
            foundIndex = index;
            found = true;
        }
    }
    if (outSet)
        *outSet = foundSet;
    if (outSubset)
        *outSubset = foundSubset;
    if (outIndex)
        *outIndex = foundIndex;
    return found;
}

// Where the move into this subset begins, which is the place of the subset before it. The return
// value is not needed: when nothing is found, the outputs name set 1, subset 0.
VECTOR3 Performer::GetPositionAtSubsetStart(int set, int subset) const
{
    int s = 1;
    int ss = 0;
    FindMotionObject(set, subset, &s, &ss);
    return GetPositionAtSubset(s, ss);
}

VECTOR3 Performer::GetPositionAtNextSubset(int set, int subset) const
{
    int s = set;
    int ss = 0;
    // After the last subset of the last set this gives subset 0 of that same set, so the result is
    // then its dot.
    GetNextSubset(set, subset, &s, &ss);
    return GetPositionAtSubset(s, ss);
}

// The height of a non-prop comes from the roster, or is 0 without one. A prop keeps the height of
// its path.
void Performer::MoveToCount(int set, int count)
{
    VECTOR3 point = GetPositionAtCount(set, count);
    if (!isProp)
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        point.v[2] = roster ? roster->GetStandingHeightAt(point) : 0.0f;
    }
    position.SetVector(point);
}

void Performer::MoveToSubsetStart(int set, int subset)
{
    // An unknown subset leaves the performer where it is; the check also protects the index into
    // the sets below.
    if (!IsValidSubset(set, subset))
        return;
    VECTOR3 point;
    sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetSubsetStartPosition(point, subset);
    if (!isProp)
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        point.v[2] = roster ? roster->GetStandingHeightAt(point) : 0.0f;
    }
    position.SetVector(point);
}

// Returns false and leaves `point` alone when the performer has no such set. A fraction outside
// 0..1 gives the set's dot, while 0 and 1 themselves still go through the cursor. Not const, since
// the cursor remembers its last lookup.
bool Performer::prv_PointAtPercent(int set, double fraction, VECTOR3& point)
{
    if (set < 1 || GetNumberOfSets() < set)
        return false;
    // The cursor keeps the motion object of the last share asked for, so that the frames of a
    // playback find it again without a search.
    if (fraction >= 0.0 && fraction <= 1.0)
        cursor.PointAtPercent(sets, set, static_cast<float>(fraction), point);
    else
        point = sets[static_cast<size_t>(set - 1)]->GetDot().GetVector();
    return true;
}

void Performer::MoveToPercent(int set, double fraction)
{
    VECTOR3 point;
    if (!prv_PointAtPercent(set, fraction, point))
        return;
    if (!isProp)
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        point.v[2] = roster ? roster->GetStandingHeightAt(point) : 0.0f;
    }
    position.SetVector(point);
}

// As the overload above, except that the carriers come from the caller instead of from the roster.
void Performer::MoveToPercent(int set, double fraction, std::span<const Performer* const> propCarriers)
{
    VECTOR3 point;
    if (!prv_PointAtPercent(set, fraction, point))
        return;
    if (!isProp)
    {
        // Only a prop carrier has a height to stand on: the others' heights are 0.
        point.v[2] = StandHeightOn(point, propCarriers);
    }
    position.SetVector(point);
}

// Steps to the performer's next subset, going on to subset 0 of the following set when this one
// has no more. Returns false at the end of the last set and for an unknown set. In the latter case
// outIndex is not written, so a caller should give it a value beforehand.
bool Performer::GetNextSubset(int set, int subset, int* outSet, int* outSubset, int* outIndex) const
{
    const int n = GetNumberOfSets();
    if (set < 1 || set > n)
    {
        ZLOG_ERROR("Performer::GetNextSubset", "Performer::GetNextSubset performer %s doesn't have set! (%i)",
                   GroupableObject::GetName(), set);
        if (outSet)
            *outSet = n;
        if (outSubset)
            *outSubset = 0;
        return false;
    }
    if (subset < 0)
    {
        ZLOG_ERROR("Performer::GetNextSubset", "Performer::GetNextSubset performer %s subset < 0 (%i)",
                   GroupableObject::GetName(), subset);
        subset = 0;
    }
    // Falls back to the nearest lower subset that the performer has: asked for 5 when it has 0 and
    // 2, it goes on from 2. Subset 0 is not checked, which ends the loop.
    while (subset > 0 && !HasSubset(set, subset))
    {
        ZLOG_WARNING("Performer::GetNextSubset", "Performer::GetNextSubset performer %s doesn't have subset! (%i, %i)",
                     GroupableObject::GetName(), set, subset);
        --subset;
    }
    int index = 0;
    const int next = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetNextSubset(subset, &index);
    if (next >= 0)
    {
        if (outSet)
            *outSet = set;
        if (outSubset)
            *outSubset = next;
        if (outIndex)
            *outIndex = index;
        return true;
    }
    // No subset is left in this set. The outputs then name subset 0, either of the next set or, on
    // the last set, of this one.
    if (outSubset)
        *outSubset = 0;
    if (outIndex)
        *outIndex = 0;
    if (set == n)
    {
        if (outSet)
            *outSet = set;
        return false;
    }
    if (outSet)
        *outSet = set + 1;
    return true;
}

// The location is written even when the result is false, and at the end of the last set it is put
// back to subset 0. A loop must therefore test the result and not just compare locations.
bool Performer::AdvanceToNextSubset(DrillLocation& location, int* outIndex) const
{
    int s = location.GetSet();
    int ss = 0;
    const bool moved = GetNextSubset(location.GetSet(), location.GetSubset(), &s, &ss, outIndex);
    location.SetSet(s);
    location.SetSubset(ss);
    // The count comes from the set list, so that all three parts of the location agree.
    location.SetCount(DrillSetListSingleton::Instance()->GetSetCountForSubset(s, ss, 0));
    return moved;
}

// The reverse of AdvanceToNextSubset. With nothing before it, the location ends at set 1, subset 0
// and the result is false.
bool Performer::RetreatToPreviousSubset(DrillLocation& location, int* outIndex) const
{
    int s = 1;
    int ss = 0;
    const bool moved = FindMotionObject(location.GetSet(), location.GetSubset(), &s, &ss, outIndex);
    location.SetSet(s);
    location.SetSubset(ss);
    location.SetCount(DrillSetListSingleton::Instance()->GetSetCountForSubset(s, ss, 0));
    return moved;
}

// Counts the starting subset too: equal locations give 1 and two advances give 3. If the performer
// has no subset exactly at `to`, the walk ends at its first one past it.
int Performer::CountSubsetsBetween(const DrillLocation& from, const DrillLocation& to) const
{
    int result = 1;
    DrillLocation location = from;
    // Each step reaches a later subset of the performer, so this many steps reach its last one.
    const int limit = GetTotalSubsetCount() + GetNumberOfSets() + 1;
    while (location < to && result <= limit)
    {
        // The last subset of the last set has nothing after it: the count ends there.
        if (!AdvanceToNextSubset(location))
            break;
        ++result;
    }
    return result;
}

// Numbers the performer's subsets from 1 through all its sets. With 3 subsets in set 1, the one at
// index 1 of set 2 is 3 + 1 + 1 = 5. A subset it does not have gives the total of the earlier
// sets.
int Performer::GetSubsetOrdinal(int set, int subset) const
{
    int ordinal = 0;
    for (int s = 1; s < set && s <= GetNumberOfSets(); ++s)
        ordinal += sets[static_cast<size_t>(s - 1)]->GetMotionControl()->GetSubsetCount();
    std::int16_t index = 0;
    if (HasSubset(set, subset, &index))
        ordinal += index + 1;
    return ordinal;
}

// The inverse of GetSubsetOrdinal. Ordinal 5 with 3 subsets in set 1 gives index 5 - 3 - 1 = 1 in
// set 2.
bool Performer::GetSetAndSubsetOfOrdinal(int ordinal, int* outSet, int* outSubset) const
{
    int total = 0;
    for (int s = 1; s <= GetNumberOfSets(); ++s)
    {
        const MotionControl* motion = sets[static_cast<size_t>(s - 1)]->GetMotionControl();
        const int count = motion->GetSubsetCount();
        if (total + count >= ordinal)
        {
            const int index = ordinal - total - 1;
            const auto& objects = motion->GetMotionObjects();
            // An ordinal of 0 or less gives a negative index in every set, so it ends like one
            // past the last subset: last set, subset 0 and false.
            if (index >= 0 && index < static_cast<int>(objects.size()))
            {
                if (outSet)
                    *outSet = s;
                if (outSubset)
                    *outSubset = objects[static_cast<size_t>(index)]->GetSubset();
                return true;
            }
        }
        total += count;
    }
    if (outSet)
        *outSet = GetNumberOfSets();
    if (outSubset)
        *outSubset = 0;
    return false;
}

// The subsets of the last set are not counted; 1 is added in their place. Sets with 2, 3 and 4
// subsets give 1 + 2 + 3 = 6, and one set or none gives 0.
int Performer::GetTotalSubsetCount() const
{
    const int n = GetNumberOfSets();
    if (n <= 1)
        return 0;
    int total = 1;
    for (int s = 1; s < n; ++s)
        total += sets[static_cast<size_t>(s - 1)]->GetMotionControl()->GetSubsetCount();
    return total;
}

// ---------------------------------------------------------------------------------------------
// Path lengths and steps

float Performer::GetLengthOfPathForSet(int set, int subset) const
{
    // -1 as the set means the performer's current place, and then the subset passed in is ignored.
    if (set == -1)
    {
        set = currentSet;
        subset = currentSubset;
    }
    if (!HasSubset(set, subset))
    {
        ZLOG_ERROR("Performer::GetLengthOfPathForSet", "Performer::GetLengthOfPathforSet: Subset (%d, %d) does not exist.",
                   set, subset);
        return 0.0f;
    }
    return sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetLengthOfSubset(subset);
}

float Performer::GetLengthOfPathForMO(int set, int subset, int count) const
{
    // Each -1 is replaced on its own: a current set may go with a given subset, but either
    // replacement resets the count to 0.
    if (set == -1)
    {
        set = currentSet;
        count = 0;
    }
    if (subset == -1)
    {
        subset = currentSubset;
        count = 0;
    }
    if (!HasSubset(set, subset))
    {
        ZLOG_ERROR("Performer::GetLengthOfPathForMO", "Performer::GetLengthOfPathforMO: Subset (%d, %d) does not exist.",
                   set, subset);
        return 0.0f;
    }
    const MotionControl* motion = sets[static_cast<size_t>(set - 1)]->GetMotionControl();
    // The path is picked by the count alone; the subset only had to exist. A count without a
    // motion object has length 0.
    const int index = motion->GetIndexAtCount(count, nullptr);
    return index < 0 ? 0.0f : motion->GetMotionObjects()[static_cast<size_t>(index)]->GetLength();
}

float Performer::GetPathLengthOfSubsetMO(int set, int subset) const
{
    int s = 1;
    int ss = 0;
    int index = 0;
    // Measures the path that leads to the subset, which is the motion object found before it,
    // possibly in the set before.
    FindMotionObject(set, subset, &s, &ss, &index);
    if (s < 1 || s > GetNumberOfSets())
        return 0.0f;
    const MotionControl* motion = sets[static_cast<size_t>(s - 1)]->GetMotionControl();
    const auto& objects = motion->GetMotionObjects();
    // The bounds test covers a set without motion objects, where index 0 would already be too far.
    return index >= 0 && index < static_cast<int>(objects.size()) ? objects[static_cast<size_t>(index)]->GetLength() : 0.0f;
}

// Compares the length with exactly 0, so the slightest movement is no hold. A set the performer
// does not have counts as a hold.
bool Performer::IsSubsetHold(int set, int subset) const
{
    if (set < 1 || set > GetNumberOfSets())
        return true;
    return sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetLengthOfSubset(subset) == 0.0f;
}

float Performer::GetStepSizeAtCount(int set, int count) const
{
    if (set < 1 || set > GetNumberOfSets())
        return 0.0f;
    return sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetStepSizeAtCount(count);
}

float Performer::GetMaxStepSizeOfSubset(int set, int subset) const
{
    if (set < 1 || set > GetNumberOfSets())
        return 0.0f;
    return sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetMaxStepSizeOfSubset(subset);
}

// With merging on, halts directly after the subset are treated as part of it, and the largest step
// among them is returned. With merging off, or without settings, the subset's own step is the
// answer.
float Performer::GetDotSheetStepSize(int set, int subset) const
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const float step = GetStepSizeAtCount(set, setList->GetSetCountForSubset(set, subset, 0));
    GlobalSettings* settings = GlobalSettings::Instance();
    if (!settings || !settings->GetMergeSubsetHalts())
        return step;
    float largest = step;
    int s = set;
    int ss = subset;
    // Together with the test for a location that no longer moves, this bound makes the walk end
    // whatever the set list returns.
    const int limit = setList->GetTotalNumberOfSubsets() + 1;
    for (int steps = 0; steps < limit && s < setList->GetNumberOfSets(); ++steps)
    {
        int nextSet = s;
        int nextSubset = ss;
        setList->GetNextSubset(s, ss, &nextSet, &nextSubset);
        if (nextSet == s && nextSubset == ss)
            break;
        Subset* next = setList->GetSubset(nextSet, nextSubset);
        // The first subset that is no halt ends the merged run and does not count toward it.
        if (!next || !next->IsHalt())
            break;
        largest = std::max(largest, GetStepSizeAtCount(nextSet, setList->GetSetCountForSubset(nextSet, nextSubset, 0)));
        s = nextSet;
        ss = nextSubset;
    }
    return largest;
}

float Performer::GetStepMultiplier(int set, int subset) const
{
    const PerformerSetData* data = GetSetData(set);
    if (!data)
        return 1.0f;
    return data->GetMotionControl()->GetStepMultiplierOfSubset(subset);
}

// Sorts the step size at the set list's current count into one of three bands, each with its own
// motion code, and returns how far the step lies within its band, from its lower edge to its upper
// one.
float Performer::GetBlendRatio(int* outMotionCode) const
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const int set = setList->GetCurrentSet();
    const int count = setList->GetCurrentCount();
    if (set < 1 || set > GetNumberOfSets())
    {
        ZLOG_ERROR("Performer::GetBlendRatio", "Performer::GetBlendRatio PerformerSetData does not exist for set %i", set);
        // A performer without the current set gets the lowest band's code and ratio 0, after an
        // error in the log.
        if (outMotionCode)
            *outMotionCode = 1610;
        return 0.0f;
    }
    const float step = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetStepSizeAtCount(count);
    int code = 1610;
    float ratio = 0.0f;
    if (step <= 0.046875f)
    {
        code = 1610;
        ratio = step / 0.046875f;
    }
    else if (step <= 0.25f)
    {
        code = 1611;
        // 0.203125 is the width of the band, 0.25 - 0.046875. A step of 0.1484375 lies halfway and
        // gives 0.5.
        ratio = (step - 0.046875f) / 0.203125f;
    }
    else
    {
        code = 1612;
        // This band is 0.125 wide: 0.3125 gives 0.5, and from 0.375 on the ratio stays at 1.
        ratio = (step - 0.25f) / 0.125f;
    }
    // Matters only for the last band, which has no upper edge; the other two cannot exceed 1.
    if (ratio > 1.0f)
        ratio = 1.0f;
    if (outMotionCode)
        *outMotionCode = code;
    return ratio;
}

// ---------------------------------------------------------------------------------------------
// Labels

VECTOR2 Performer::GetLabelDirection(int set, int subset) const
{
    // Tests subset 0, not the one asked for: this makes sure that the set can be indexed, and the
    // set data answer for the subset itself. The length and offset getters do the same, each with
    // its own default.
    if (!HasSubset(set, 0))
        return VECTOR2(0.0f, 1.0f);
    return sets[static_cast<size_t>(set - 1)]->GetLabelDirection(subset);
}

float Performer::GetLabelLength(int set, int subset) const
{
    if (!HasSubset(set, 0))
        return 40.0f;
    return sets[static_cast<size_t>(set - 1)]->GetLabelLength(subset);
}

VECTOR2 Performer::GetLabelOffset(int set, int subset) const
{
    if (!HasSubset(set, 0))
        return VECTOR2(0.0f, 1.0f);
    return sets[static_cast<size_t>(set - 1)]->GetLabelOffset(subset);
}

bool Performer::SetLabelDirection(const VECTOR2& direction, int set, int subset)
{
    // Unlike the getters, the three setters need the exact subset and change nothing without it. A
    // null result from the set data is also reported as false.
    if (!HasSubset(set, subset))
        return false;
    return sets[static_cast<size_t>(set - 1)]->SetLabelDirection(direction, subset) != nullptr;
}

bool Performer::SetLabelLength(float length, int set, int subset)
{
    if (!HasSubset(set, subset))
        return false;
    return sets[static_cast<size_t>(set - 1)]->SetLabelLength(length, subset) != nullptr;
}

bool Performer::SetLabel(const VECTOR2& direction, float length, int set, int subset)
{
    if (!HasSubset(set, subset))
        return false;
    return sets[static_cast<size_t>(set - 1)]->SetLabel(direction, length, subset) != nullptr;
}
