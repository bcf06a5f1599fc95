/*
 * Builds and caches, for each set, flat arrays over a list of performers and fills them in as they
 * are asked for. A request goes through prv_Find, which drops all tables when the edit revision or
 * the list differs and otherwise finds the set's table or builds it from the performers' set data.
 * Get then sizes the grid of counts and fills in those wanted, and both Get and GetEvents let
 * prv_KeepStates copy event states. prv_Trim evicts by age of last use after a table is built or
 * its grid changes size. Tables hold bare pointers to performers and their data, and a returned
 * table lives until a later request or Clear drops it.
 */
#include "drill/PlaybackTable.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountObject.h"
#include "ensemble/MotionControl.h"
#include "ensemble/MotionObject.h"
#include "foundation/EditRevision.h"

namespace
{
// The bytes the kept tables may hold together, their copies of starting states aside; a set
// whose own table is larger is not kept.
constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
// The bytes the kept copies of starting states may hold together: as many as the sets of a drill
// of 5,000 performers and 50 sets take.
constexpr std::size_t kMaxStartBytes = std::size_t{128} << 20;

// An estimate from the sizes alone, so Get can test a table before building it. With 8-byte
// pointers, 200 performers, 16 counts and 100 events give 200 * (36 + 16 * 16) + 100 * 16 = 60,000
// bytes. The ready flags are left out.
std::size_t BytesOf(std::size_t performers, int counts, std::size_t events)
{
    const std::size_t perPerformer =
        sizeof(Performer*) + sizeof(PerformerPlacement*) + sizeof(PerformerStates*) + sizeof(PerformerSetData*) +
        sizeof(std::uint32_t);
    // Stands for one Cell, which is private to SetTable and so cannot be measured with sizeof
    // here; a change to Cell's fields has to be carried over by hand.
    const std::size_t perCell = 16;
    return performers * (perPerformer + perCell * static_cast<std::size_t>(std::max(counts, 0))) +
           events * sizeof(PlaybackTable::Event);
}
} // namespace

CountObject* PlaybackTable::SetTable::GetEventAt(std::size_t index, int count) const
{
    // The events lie in count order, so the walk can stop at the first later count: with objects
    // at 0, 8 and 16, a request for 10 ends at 16 and gives null.
    for (const Event& event : GetEvents(index))
    {
        if (event.count == count)
            return event.object;
        if (event.count > count)
            break;
    }
    return nullptr;
}

// Starts from the performer's starting state and lets each object up to the count replace it. With
// objects at 4 and 8, count 3 gives the starting state, count 6 the state after the object at 4,
// and count 8 the state after the second.
const EventState* PlaybackTable::SetTable::GetKeptStateAt(std::size_t index, int count) const
{
    // A table that keeps only starting states has an empty stateAfter, so the sizes differ and the
    // answer is null. When no performer has a count object both are empty, and the starting states
    // alone are a full answer.
    if (index >= startOf.size() || !data[index] || stateAfter.size() != events.size())
        return nullptr;
    std::uint32_t state = startOf[index];
    for (std::uint32_t e = eventBegin[index]; e < eventBegin[index + 1] && events[e].count <= count; ++e)
        state = stateAfter[e];
    return &starts[state];
}

void PlaybackTable::SetTable::prv_SetCounts(int counts)
{
    if (counts == setCounts)
        return;
    // A cell's place is taken at the count's share of the set, so another number of counts makes
    // every cell wrong: count 8 is at 0.5 of 16 counts but at 0.25 of 32.
    setCounts = counts;
    ready.assign(static_cast<std::size_t>(counts), 0);
    cells.assign(static_cast<std::size_t>(counts) * performers.size(), Cell());
}

void PlaybackTable::SetTable::prv_FillCounts(int from, int to)
{
    // Counts found by an earlier request are skipped. The range must lie within 0..setCounts,
    // since the flags are indexed unchecked; Get sees to that.
    std::vector<int> missing;
    for (int count = from; count < to; ++count)
        if (!ready[static_cast<std::size_t>(count)])
            missing.push_back(count);
    if (missing.empty())
        return;
    // One performer's motion at a time, for every count asked for: its objects are read once.
    for (std::size_t i = 0; i < performers.size(); ++i)
    {
        // A performer without the set keeps the default cell, with subset -1.
        if (!data[i])
            continue;
        const MotionControl& motion = *data[i]->GetMotionControl();
        for (const int count : missing)
        {
            Cell& cell = cells[prv_Cell(count, i)];
            const MotionControl::CountSpan countSpan = motion.GetSpanAtCount(count);
            cell.subset = countSpan.index < 0 ? -1
                                              : motion.GetMotionObjects()[static_cast<std::size_t>(countSpan.index)]->GetSubset();
            // Get lets only 0 <= count < setCounts through, so the divisor is at least 1 and the
            // share stays below 1: count 4 of 16 is 0.25.
            const float percent = static_cast<float>(count) / static_cast<float>(setCounts);
            MotionControl::GetPointInSpan(motion.GetSpanAtPercent(percent), percent, cell.point);
        }
    }
    // The flags go up after all performers are done, so HasCount does not report a count whose
    // cells are partly filled.
    for (const int count : missing)
        ready[static_cast<std::size_t>(count)] = 1;
}

PlaybackTable::PlaybackTable() = default;

PlaybackTable::~PlaybackTable() = default;

const PlaybackTable::SetTable* PlaybackTable::Get(std::span<const std::shared_ptr<Performer>> performers, int set,
                                                  int setCounts, int count, bool allCounts, Kept kept)
{
    // Turns away zero or negative set counts too, since no count can then lie in the range.
    if (count < 0 || count >= setCounts)
        return nullptr;
    // Tested without events, because their number is known only after the table is built.
    if (BytesOf(performers.size(), setCounts, 0) > kMaxBytes)
        return nullptr;
    SetTable* table = prv_Find(performers, set);
    if (!table)
        return nullptr;
    // Has to be noted before prv_SetCounts changes the value. A table just built has 0 counts, so
    // its first Get takes this path and the grid it gains is weighed by prv_Trim.
    const bool resized = table->setCounts != setCounts;
    table->prv_SetCounts(setCounts);
    if (allCounts)
        table->prv_FillCounts(0, setCounts);
    else
        table->prv_FillCounts(count, count + 1);
    // This table cannot be the one dropped: prv_Find has just given it the newest use number.
    if (resized)
        prv_Trim();
    // Comes after trimming, so the state copies of dropped tables no longer count against the
    // bound.
    prv_KeepStates(*table, kept);
    return table;
}

// Leaves the grid of counts as it is; a table built by this call has none until Get sizes it.
const PlaybackTable::SetTable* PlaybackTable::GetEvents(std::span<const std::shared_ptr<Performer>> performers, int set,
                                                        Kept kept)
{
    SetTable* table = prv_Find(performers, set);
    if (table)
        prv_KeepStates(*table, kept);
    return table;
}

void PlaybackTable::prv_KeepStates(SetTable& table, Kept what)
{
    const std::size_t size = table.performers.size();
    const bool withStates = what == Kept::kStates;
    // Starting states alone do not satisfy a request for kStates unless the table has no events;
    // otherwise both are built again from the beginning. A table whose copies did not fit has an
    // empty startOf and is tried again on the next request.
    if (what == Kept::kNothing ||
        (table.startOf.size() == size && (!withStates || table.stateAfter.size() == table.events.size())))
        return;
    // The copies are kept only while the kept copies fit their bound: they save time, and a
    // table without them reads the set data's own and replays the count objects.
    std::size_t kept = 0;
    // This table is left out of the sum because its own copies are cleared and rebuilt below.
    for (const auto& other : tables)
        if (other && other.get() != &table)
            kept += other->starts.size() * sizeof(EventState) +
                    (other->startOf.size() + other->stateAfter.size()) * sizeof(std::uint32_t);
    // The index arrays are charged up front at their final size; the states are charged one by one
    // in keep.
    kept += (size + (withStates ? table.events.size() : 0)) * sizeof(std::uint32_t);
    table.starts.clear();
    table.startOf.clear();
    table.stateAfter.clear();
    table.startOf.reserve(size);
    if (withStates)
        table.stateAfter.reserve(table.events.size());
    // The distinct states by their hash; a state whose hash another one has is compared with it
    // and, when it differs, kept apart without an entry of its own. Neighbours in the list mostly
    // stand in the same state: the one kept last is tried first.
    std::unordered_map<std::size_t, std::uint32_t> byHash;
    std::uint32_t last = 0;
    bool full = false;
    // Gives the position in starts of a state equal to the one passed, adding a copy when none is
    // found.
    const auto keep = [&](const EventState& state) -> std::uint32_t {
        if (!table.starts.empty() && table.starts[last].HasSameEvents(state))
            return last;
        const std::size_t hash = state.HashEvents();
        const auto found = byHash.find(hash);
        if (found != byHash.end() && table.starts[found->second].HasSameEvents(state))
            return last = found->second;
        if (kept + (table.starts.size() + 1) * sizeof(EventState) > kMaxStartBytes)
        {
            // The 0 returned here is a placeholder: the loops stop on full and everything gathered
            // is cleared.
            full = true;
            return 0;
        }
        last = static_cast<std::uint32_t>(table.starts.size());
        table.starts.push_back(state);
        // A state whose hash is taken by a different one gets no entry, so it may be stored again
        // when it recurs later. That costs room but does not change an answer.
        if (found == byHash.end())
            byHash.emplace(hash, last);
        return last;
    };
    // Takes the place of a missing starting state, so that startOf still has one entry per
    // performer.
    const EventState none;
    EventState state;
    for (std::size_t i = 0; i < size && !full; ++i)
    {
        const PerformerSetData* data = table.data[i];
        const EventState& start = data ? data->GetStartState() : none;
        table.startOf.push_back(keep(start));
        if (!withStates || table.eventBegin[i] == table.eventBegin[i + 1])
            continue;
        // One running copy is carried through the performer's objects, since each applies on top
        // of those before it.
        state = start;
        for (std::uint32_t e = table.eventBegin[i]; e < table.eventBegin[i + 1] && !full; ++e)
        {
            // A replay applies the objects from count 0 on.
            if (table.events[e].count >= 0)
                table.events[e].object->GetCurrentStatus(state, false, 0);
            // Pushed for objects before count 0 as well, with the state unchanged, because
            // stateAfter must match events entry by entry.
            table.stateAfter.push_back(keep(state));
        }
    }
    // All or nothing: with the arrays empty, GetKeptStart and GetKeptStateAt answer null for
    // everyone.
    if (full)
    {
        table.starts.clear();
        table.startOf.clear();
        table.stateAfter.clear();
    }
}

std::size_t PlaybackTable::prv_Bytes() const
{
    std::size_t bytes = 0;
    for (const auto& table : tables)
        if (table)
            bytes += BytesOf(table->performers.size(), table->setCounts, table->events.size());
    return bytes;
}


void PlaybackTable::Clear()
{
    tables.clear();
}

PlaybackTable::SetTable* PlaybackTable::prv_Find(std::span<const std::shared_ptr<Performer>> performers, int set)
{
    if (set < 1)
        return nullptr;
    const std::uint64_t revision = EditRevision::Current();
    bool samePerformers = true;
    for (const auto& kept : tables)
    {
        if (!kept)
            continue;
        // Every table is of the same list; a list that differs, or a changed drill, drops them all.
        samePerformers = kept->revision == revision && kept->performers.size() == performers.size();
        // Compared by address and position, so the same performers in another order count as a
        // different list.
        for (std::size_t i = 0; samePerformers && i < performers.size(); ++i)
            samePerformers = kept->performers[i] == performers[i].get();
        break;
    }
    if (!samePerformers)
        tables.clear();
    const auto slot = static_cast<std::size_t>(set - 1);
    // Growing the vector moves the owning pointers but not the tables, so tables handed out
    // earlier keep their addresses.
    if (tables.size() <= slot)
        tables.resize(slot + 1);
    std::unique_ptr<SetTable>& table = tables[slot];
    if (!table)
    {
        table = std::make_unique<SetTable>();
        table->set = set;
        table->revision = revision;
        const std::size_t size = performers.size();
        table->performers.resize(size);
        table->placements.resize(size);
        table->stateBlocks.resize(size);
        table->data.resize(size);
        // One entry more than performers, so each one's events run from its own entry to the next:
        // 2, 0 and 3 events give 0, 2, 2, 5.
        table->eventBegin.resize(size + 1);
        for (std::size_t i = 0; i < size; ++i)
        {
            const Performer* performer = performers[i].get();
            table->performers[i] = performer;
            table->placements[i] = performer->GetPlacement();
            table->stateBlocks[i] = performer->GetStates();
            table->eventBegin[i] = static_cast<std::uint32_t>(table->events.size());
            // Performers may have fewer sets than the one asked for. Their range of events is then
            // empty, as its start was noted above.
            const PerformerSetData* data = set <= performer->GetNumberOfSets() ? performer->GetSetData(set) : nullptr;
            table->data[i] = data;
            if (!data)
                continue;
            for (const auto& [count, object] : data->GetMotionControl()->GetCountControl().GetCountMap())
                table->events.push_back({count, object});
        }
        table->eventBegin[size] = static_cast<std::uint32_t>(table->events.size());
        table->lastUse = ++uses;
        prv_Trim();
        return tables[slot].get();
    }
    table->lastUse = ++uses;
    return table.get();
}

void PlaybackTable::prv_Trim()
{
    // A pass holds at most two tables, the current set's and the next set's: the two asked for
    // last stay.
    std::size_t bytes = prv_Bytes();
    while (bytes > kMaxBytes)
    {
        std::unique_ptr<SetTable>* oldest = nullptr;
        // At use number 7, tables last used at 7 or 6 stay, and those at 5 or earlier may go, the
        // oldest first.
        for (auto& table : tables)
            if (table && table->lastUse + 2 <= uses && (!oldest || table->lastUse < (*oldest)->lastUse))
                oldest = &table;
        // Only protected tables are left, so the total may stay above the bound.
        if (!oldest)
            break;
        bytes -= BytesOf((*oldest)->performers.size(), (*oldest)->setCounts, (*oldest)->events.size());
        // Only the slot is emptied; the others keep their positions, and prv_Find rebuilds this
        // set when it is next asked for.
        oldest->reset();
    }
}
