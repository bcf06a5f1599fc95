// What a pass over a list of performers reads at the counts of a set, laid out flat: for each set
// one table over the list's performers with each one's set data and its count objects in count
// order, and, for each count of the set once asked for, each one's subset and place there. A
// playback step then walks contiguous arrays instead of every performer's motion list, paths and
// count-object map.
//
// A jump, and a set's first count, start each performer from its starting state of the set: the
// table keeps one copy of each distinct state a performer starts the set in or reaches after one
// of its count objects, a few that stay in the cache. A jump takes a performer's states at its
// count and at the next from them instead of replaying its count objects, and a first count its
// starting state, while the kept copies stay within their bound (the edit revision moves with any
// change to a starting state or a count object, so a kept copy is never stale).
//
// A set's table is built when a pass first asks for it and kept while the edit revision and the
// performers of the list are those it was built for; its counts are kept while the set's counts
// are those they were found for. The edit revision moves with the shape of a move's path too, so
// a kept place is never that of a path changed since. The tables of the sets played most recently
// are kept up to a bound on their size.
// The answers are those of MotionControl::GetSpanAtCount, MotionControl::GetSpanAtPercent with
// MotionControl::GetPointInSpan, and CountControl's map.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ensemble/EventState.h"
#include "foundation/VECTOR3.h"

class CountObject;
class Performer;
struct PerformerPlacement;
struct PerformerStates;
class PerformerSetData;

class PlaybackTable
{
public:
    // A performer's count object and its count.
    struct Event
    {
        int count = 0;
        CountObject* object = nullptr;
    };

    class SetTable
    {
    public:
        int GetSet() const { return set; }
        int GetSetCounts() const { return setCounts; }
        std::size_t GetSize() const { return performers.size(); }
        // Whether the table was built for this performer at that place of the list.
        bool Holds(std::size_t index, const Performer* performer) const
        {
            return index < performers.size() && performers[index] == performer;
        }
        // The performer's placement (Performer::GetPlacement).
        PerformerPlacement* GetPlacement(std::size_t index) const { return placements[index]; }
        // The performer's event states (Performer::GetStates).
        PerformerStates* GetStates(std::size_t index) const { return stateBlocks[index]; }
        // The performer's set data; null when the performer has no such set.
        const PerformerSetData* GetData(std::size_t index) const { return data[index]; }
        // The performer's count objects of the set, in count order.
        std::span<const Event> GetEvents(std::size_t index) const
        {
            return {events.data() + eventBegin[index], events.data() + eventBegin[index + 1]};
        }
        // The performer's count object at the count; null where there is none.
        CountObject* GetEventAt(std::size_t index, int count) const;
        // Whether the count is filled in (0 <= count < set counts).
        bool HasCount(int count) const { return ready[static_cast<std::size_t>(count)] != 0; }
        // For a count HasCount: the subset of the motion object holding the count (-1: the set has
        // no motion objects), and the place at the count's share of the set (the origin for a set
        // without motion objects).
        int GetSubset(int count, std::size_t index) const { return cells[prv_Cell(count, index)].subset; }
        const VECTOR3& GetPoint(int count, std::size_t index) const { return cells[prv_Cell(count, index)].point; }
        // The table's copy of the performer's starting state of the set; null when the table keeps
        // none (then the set data's own is read) or the performer has no such set.
        const EventState* GetKeptStart(std::size_t index) const
        {
            return index < startOf.size() && data[index] ? &starts[startOf[index]] : nullptr;
        }
        // The kept state of the performer at the count: its starting state with its count objects
        // up to the count applied (delays ignored); null where GetKeptStart is or the table keeps
        // only the starting states.
        const EventState* GetKeptStateAt(std::size_t index, int count) const;
        // Whether GetKeptStateAt answers for the performer.
        bool KeepsStatesOf(std::size_t index) const
        {
            return index < startOf.size() && data[index] && stateAfter.size() == events.size();
        }

    private:
        friend class PlaybackTable;

        int set = 0;
        int setCounts = 0;
        std::uint64_t revision = 0;
        // When a pass last asked for the table, for keeping the most recent ones.
        std::uint64_t lastUse = 0;
        std::vector<const Performer*> performers;
        std::vector<PerformerPlacement*> placements;
        std::vector<PerformerStates*> stateBlocks;
        std::vector<const PerformerSetData*> data;
        std::vector<std::uint32_t> eventBegin;
        std::vector<Event> events;
        // At a count: the place and the subset.
        struct Cell
        {
            VECTOR3 point;
            int subset = -1;
        };
        // By count, then by performer.
        std::vector<std::uint8_t> ready;
        std::vector<Cell> cells;
        // The distinct states the set's performers pass through (a band starts most sets in a few
        // states and changes them together); by performer the one it starts in (a default state
        // for a performer without the set), and by count object (in the order of `events`) the one
        // its performer is in after it. Empty until a pass asks for them while there is room.
        std::vector<EventState> starts;
        std::vector<std::uint32_t> startOf;
        std::vector<std::uint32_t> stateAfter;

        std::size_t prv_Cell(int count, std::size_t index) const
        {
            return static_cast<std::size_t>(count) * performers.size() + index;
        }
        // Forgets the counts filled in unless they were found for that many counts.
        void prv_SetCounts(int counts);
        // Fills in the counts from..to - 1 not yet filled in.
        void prv_FillCounts(int from, int to);
    };

    // What a table keeps of its performers' states: nothing, their starting states, or also the
    // states each count object leaves them in.
    enum class Kept
    {
        kNothing,
        kStarts,
        kStates
    };

    PlaybackTable();
    ~PlaybackTable();
    PlaybackTable(const PlaybackTable&) = delete;
    PlaybackTable& operator=(const PlaybackTable&) = delete;

    // The table of the set (1 <= set) of those performers for a set of setCounts counts, with the
    // count filled in (every count of the set with allCounts) and the states asked for kept where
    // the tables have room for them; null for a count outside the set or counts beyond what a
    // count object can be stored at.
    const SetTable* Get(std::span<const std::shared_ptr<Performer>> performers, int set, int setCounts, int count,
                        bool allCounts, Kept kept = Kept::kNothing);
    // The table of the set for those performers, perhaps with no count filled in; the states as
    // for Get.
    const SetTable* GetEvents(std::span<const std::shared_ptr<Performer>> performers, int set,
                              Kept kept = Kept::kNothing);
    // Forgets every table.
    void Clear();

private:
    std::vector<std::unique_ptr<SetTable>> tables;
    std::uint64_t uses = 0;

    SetTable* prv_Find(std::span<const std::shared_ptr<Performer>> performers, int set);
    // Copies the performers' states asked for into the table unless it has them or the kept
    // tables would then pass the bound.
    void prv_KeepStates(SetTable& table, Kept kept);
    // The bytes the kept tables hold.
    std::size_t prv_Bytes() const;
    // Drops the least recently used tables, but the two asked for last, while the tables hold
    // more than the bound.
    void prv_Trim();
};
