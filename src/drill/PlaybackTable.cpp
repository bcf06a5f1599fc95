#include "drill/PlaybackTable.h"

#include <algorithm>
#include <limits>

#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CountControl.h"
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

std::size_t BytesOf(std::size_t performers, int counts, std::size_t events)
{
    const std::size_t perPerformer =
        sizeof(Performer*) + sizeof(PerformerPlacement*) + sizeof(PerformerStates*) + sizeof(PerformerSetData*) +
        sizeof(std::uint32_t);
    const std::size_t perCell = 16;
    return performers * (perPerformer + perCell * static_cast<std::size_t>(std::max(counts, 0))) +
           events * sizeof(PlaybackTable::Event);
}
} // namespace

CountObject* PlaybackTable::SetTable::GetEventAt(std::size_t index, int count) const
{
    for (const Event& event : GetEvents(index))
    {
        if (event.count == count)
            return event.object;
        if (event.count > count)
            break;
    }
    return nullptr;
}

void PlaybackTable::SetTable::prv_SetCounts(int counts)
{
    if (counts == setCounts)
        return;
    setCounts = counts;
    ready.assign(static_cast<std::size_t>(counts), 0);
    cells.assign(static_cast<std::size_t>(counts) * performers.size(), Cell());
}

void PlaybackTable::SetTable::prv_FillCounts(int from, int to)
{
    std::vector<int> missing;
    for (int count = from; count < to; ++count)
        if (!ready[static_cast<std::size_t>(count)])
            missing.push_back(count);
    if (missing.empty())
        return;
    // One performer's motion at a time, for every count asked for: its objects are read once.
    for (std::size_t i = 0; i < performers.size(); ++i)
    {
        if (!data[i])
            continue;
        const MotionControl& motion = *data[i]->GetMotionControl();
        for (const int count : missing)
        {
            Cell& cell = cells[prv_Cell(count, i)];
            const MotionControl::CountSpan countSpan = motion.GetSpanAtCount(count);
            cell.subset = countSpan.index < 0 ? -1
                                              : motion.GetMotionObjects()[static_cast<std::size_t>(countSpan.index)]->GetSubset();
            const float percent = static_cast<float>(count) / static_cast<float>(setCounts);
            MotionControl::GetPointInSpan(motion.GetSpanAtPercent(percent), percent, cell.point);
        }
    }
    for (const int count : missing)
        ready[static_cast<std::size_t>(count)] = 1;
}

PlaybackTable::PlaybackTable() = default;

PlaybackTable::~PlaybackTable() = default;

const PlaybackTable::SetTable* PlaybackTable::Get(std::span<const std::shared_ptr<Performer>> performers, int set,
                                                  int setCounts, int count, bool allCounts, bool withStarts)
{
    if (count < 0 || count >= setCounts)
        return nullptr;
    if (BytesOf(performers.size(), setCounts, 0) > kMaxBytes)
        return nullptr;
    SetTable* table = prv_Find(performers, set);
    if (!table)
        return nullptr;
    const bool resized = table->setCounts != setCounts;
    table->prv_SetCounts(setCounts);
    if (allCounts)
        table->prv_FillCounts(0, setCounts);
    else
        table->prv_FillCounts(count, count + 1);
    if (resized)
        prv_Trim();
    if (withStarts)
        prv_KeepStarts(*table);
    return table;
}

const PlaybackTable::SetTable* PlaybackTable::GetEvents(std::span<const std::shared_ptr<Performer>> performers, int set,
                                                        bool withStarts)
{
    SetTable* table = prv_Find(performers, set);
    if (table && withStarts)
        prv_KeepStarts(*table);
    return table;
}

void PlaybackTable::prv_KeepStarts(SetTable& table)
{
    const std::size_t size = table.performers.size();
    if (table.starts.size() == size)
        return;
    // The copies are kept only while the kept copies fit their bound: they save time, and a
    // table without them reads the set data's own.
    std::size_t kept = 0;
    for (const auto& other : tables)
        if (other)
            kept += other->starts.size() * sizeof(EventState);
    if (kept + size * sizeof(EventState) > kMaxStartBytes)
        return;
    table.starts.reserve(size);
    for (std::size_t i = table.starts.size(); i < size; ++i)
    {
        const PerformerSetData* data = table.data[i];
        if (data)
            table.starts.push_back(data->GetStartState());
        else
            table.starts.emplace_back();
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
        for (std::size_t i = 0; samePerformers && i < performers.size(); ++i)
            samePerformers = kept->performers[i] == performers[i].get();
        break;
    }
    if (!samePerformers)
        tables.clear();
    const auto slot = static_cast<std::size_t>(set - 1);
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
        table->eventBegin.resize(size + 1);
        for (std::size_t i = 0; i < size; ++i)
        {
            const Performer* performer = performers[i].get();
            table->performers[i] = performer;
            table->placements[i] = performer->GetPlacement();
            table->stateBlocks[i] = performer->GetStates();
            table->eventBegin[i] = static_cast<std::uint32_t>(table->events.size());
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
        for (auto& table : tables)
            if (table && table->lastUse + 2 <= uses && (!oldest || table->lastUse < (*oldest)->lastUse))
                oldest = &table;
        if (!oldest)
            break;
        bytes -= BytesOf((*oldest)->performers.size(), (*oldest)->setCounts, (*oldest)->events.size());
        oldest->reset();
    }
}
