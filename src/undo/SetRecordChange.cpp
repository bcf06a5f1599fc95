#include "undo/SetRecordChange.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <unordered_set>

#include "drill/BullPen.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "drill/PerformerSubsetData.h"
#include "ensemble/CountEvent.h"
#include "ensemble/PerformerListSingleton.h"
#include "undo/UndoHelpers.h"

using zeq::undo::KeyedPiece;
using zeq::undo::Piece;
using zeq::undo::PieceKey;
using zeq::undo::PieceKind;
using zeq::undo::PieceRef;
using zeq::undo::PieceRefs;
using zeq::undo::Pieces;

namespace
{
constexpr std::array<int, 8> kStartTypes = {CountEvent::kAngleUpperBody,  CountEvent::kAngleLowerBody,
                                            CountEvent::kEquipmentChange, CountEvent::kAnimation,
                                            CountEvent::kInstrumentPose,  CountEvent::kMarchingTechnique,
                                            CountEvent::kUniformChange,   CountEvent::kEquipmentTexture};

bool KeyLess(const KeyedPiece& x, const KeyedPiece& y)
{
    return x.first < y.first;
}

bool RefLess(const PieceRef& x, const PieceRef& y)
{
    return x.first < y.first;
}

const EventState& StartOf(const Performer& performer, int set)
{
    return static_cast<const PerformerSetData*>(performer.GetSetData(set))->GetStartState();
}

// Counts that both the step and the user changed: the user's change (from the counts the step left
// to the live ones) added to the counts the step found; false when that leaves no count.
bool MergeCounts(const Piece& target, const Piece& live, std::uint32_t leftCounts, Piece& merged)
{
    if (target.words.empty() || live.words.empty())
        return false;
    const long counts = static_cast<long>(target.words[0]) + static_cast<long>(live.words[0]) - static_cast<long>(leftCounts);
    if (counts <= 0)
        return false;
    merged.words.assign(1, static_cast<std::uint32_t>(counts));
    merged.SetHash(zeq::undo::HashOfWords(PieceKind::MoveCounts, merged));
    return true;
}
} // namespace

int SetRecordChange::StartPool::Add(const EventState& state)
{
    const std::size_t hash = state.HashEvents();
    const auto range = byHash.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it)
        if (states[static_cast<size_t>(it->second)].HasSameEvents(state))
            return it->second;
    states.push_back(state);
    const int place = static_cast<int>(states.size()) - 1;
    byHash.emplace(hash, place);
    return place;
}

SetRecordChange::SetRecordChange() = default;
SetRecordChange::~SetRecordChange() = default;

void SetRecordChange::Begin(std::vector<std::string> namesToRecord, int first, int last, bool everyStart)
{
    prv_Begin(std::move(namesToRecord), false, first, last, everyStart);
}

void SetRecordChange::BeginForEveryone(int first, int last, bool everyStart)
{
    prv_Begin({}, true, first, last, everyStart);
}

void SetRecordChange::prv_Begin(std::vector<std::string> namesToRecord, bool everyone, int first, int last,
                                bool everyStart)
{
    names = std::move(namesToRecord);
    everyPerformer = everyone;
    createdBefore = PerformerListSingleton::Instance()->GetTotalPerformersCreated();
    allStarts = everyStart;
    sides[0] = Side {std::max(1, first), last};
    sides[1] = sides[0];
    pairs.clear();
    ended = false;
    difference.clear();
    pending = std::make_unique<Capture>(prv_Capture(0, true));
    liveSide = 1;
}

void SetRecordChange::End()
{
    SetPairs same;
    for (int s = sides[0].first; s <= sides[0].last; ++s)
        same.emplace_back(s, s);
    End(sides[0].first, sides[0].last, std::move(same));
}

void SetRecordChange::End(int first, int last, SetPairs setPairs)
{
    if (!pending || ended)
        return;
    sides[1] = Side {std::max(1, first), last};
    pairs = std::move(setPairs);
    liveSide = 1;
    const Capture live = prv_Capture(1, false);
    std::map<std::string, PieceRefs> refs;
    for (const auto& [name, records] : live.performers)
        refs.emplace(name, prv_Refs(records.pieces));
    difference = prv_Difference(*pending, 0, refs, 1, true);
    targetLayouts = pending->layouts;
    pending.reset();
    ended = true;
}

void SetRecordChange::Leave()
{
    // Most of what is taken here is put back as it is or kept unread: its hashes wait until asked
    // for. (Those of the records before a step are all read when the step is done.)
    pending = std::make_unique<Capture>(prv_Capture(liveSide, true, true, true));
}

int SetRecordChange::prv_Map(int set, int fromSide) const
{
    const Side& from = sides[fromSide];
    const Side& to = sides[1 - fromSide];
    if (set < from.first)
        return set;
    if (set > from.last)
        return set + (to.last - from.last);
    for (const auto& pair : pairs)
    {
        const int mine = fromSide == 0 ? pair.first : pair.second;
        if (mine == set)
            return fromSide == 0 ? pair.second : pair.first;
    }
    return -1;
}

void SetRecordChange::RenumberSubsetsAfter(int set, int side, int subset)
{
    renumberedSet = set;
    unpairedSide = side;
    unpairedSubset = subset;
}

int SetRecordChange::prv_MapSubset(int set, int subset, int fromSide) const
{
    if (renumberedSet == 0 || set != renumberedSet || subset < unpairedSubset)
        return subset;
    if (fromSide == unpairedSide)
        return subset == unpairedSubset ? -1 : subset - 1;
    return subset + 1;
}

int SetRecordChange::prv_StartPartner(int set, int fromSide) const
{
    if (set == 1)
        return 1;
    const int partner = prv_Map(set, fromSide);
    return partner == 1 ? -1 : partner;
}

void SetRecordChange::prv_CompareStarts(int set, const EventState& target, const EventState* live,
                                        const EventState* previous, std::vector<StartDifference>& out)
{
    if (live && live->HasSameEvents(target))
        return;
    for (int type : kStartTypes)
    {
        const CountEvent* targetEvent = target.GetEvent(type);
        if (!live)
        {
            // A set that starts as the set before it comes back starting as that set does: no copy.
            const bool follows = previous && EventState::SameValues(*previous->GetEvent(type), *targetEvent);
            out.push_back({set, type, true,
                           follows ? nullptr : std::shared_ptr<const CountEvent>(targetEvent->Clone()), 0, follows});
        }
        else if (const CountEvent* liveEvent = live->GetEvent(type); !EventState::SameValues(*targetEvent, *liveEvent))
            out.push_back({set, type, false, std::shared_ptr<const CountEvent>(targetEvent->Clone()),
                           EventState::HashValues(*liveEvent)});
    }
}

bool SetRecordChange::Keeps(const std::string& name) const
{
    if (!everyPerformer)
        return std::find(names.begin(), names.end(), name) != names.end();
    // Ids are handed out in turn: one past those handed out before the step is a performer added
    // since.
    char* end = nullptr;
    const long id = std::strtol(name.c_str(), &end, 10);
    return name.empty() || !end || *end != '\0' || id <= createdBefore;
}

std::vector<std::string> SetRecordChange::prv_Names() const
{
    if (!everyPerformer)
        return names;
    std::vector<std::string> existing = zeq::undo::EveryPerformerName();
    existing.erase(std::remove_if(existing.begin(), existing.end(),
                                  [this](const std::string& name) { return !Keeps(name); }),
                   existing.end());
    return existing;
}

SetRecordChange::Capture SetRecordChange::prv_Capture(int side, bool keep, bool withAdded, bool hashLater) const
{
    Capture capture;
    if (const std::shared_ptr<BullPen> pen = DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen())
        capture.layouts = pen->Layouts();
    const Side& run = sides[side];
    zeq::undo::ShapeWriter shapes;
    // Those kept and those added since: for every performer, everybody there is.
    const std::vector<std::string> captured =
        withAdded && everyPerformer ? zeq::undo::EveryPerformerName() : prv_Names();
    for (const std::string& name : captured)
    {
        std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
        if (!performer)
            continue;
        PerformerCapture& entry = capture.performers[name];
        const int sets = performer->GetNumberOfSets();
        entry.pieces.reserve(static_cast<size_t>(std::max(0, std::min(run.last, sets) - run.first + 1)) * 24);
        for (int s = run.first; s <= std::min(run.last, sets); ++s)
            zeq::undo::TakeApart(*performer->GetSetData(s), s, s == 1, keep, shapes, entry.pieces, hashLater);
        std::sort(entry.pieces.begin(), entry.pieces.end(), KeyLess);
        if (keep)
        {
            const int lastStart = allStarts ? sets : std::min(run.last, sets);
            entry.starts.assign(static_cast<size_t>(std::max(0, lastStart)), -1);
            // A set often starts as the set before it did.
            const EventState* previous = nullptr;
            for (int s = prv_FirstStart(run); s <= lastStart; ++s)
            {
                const EventState& state = StartOf(*performer, s);
                entry.starts[static_cast<size_t>(s - 1)] = previous && previous->HasSameEvents(state)
                                                               ? entry.starts[static_cast<size_t>(s - 2)]
                                                               : capture.pool.Add(state);
                previous = &state;
            }
        }
    }
    return capture;
}

PieceRefs SetRecordChange::prv_Refs(const Pieces& pieces)
{
    PieceRefs refs;
    refs.reserve(pieces.size());
    for (const KeyedPiece& piece : pieces)
        refs.emplace_back(piece.first, &piece.second);
    return refs;
}

PieceRefs SetRecordChange::prv_Remap(const PieceRefs& pieces, int fromSide) const
{
    PieceRefs mapped;
    mapped.reserve(pieces.size());
    for (const PieceRef& piece : pieces)
    {
        PieceKey key = piece.first;
        if (key.set != zeq::undo::kFirstSetKey)
        {
            // Entries and motion objects are keyed by their subset too.
            const bool ofSubset = key.kind != PieceKind::Dot && key.kind != PieceKind::CountObject &&
                                  key.kind != PieceKind::Event;
            if (ofSubset)
            {
                key.a = prv_MapSubset(key.set, key.a, fromSide);
                if (key.a < 0)
                    continue;
            }
            key.set = prv_Map(key.set, fromSide);
            if (key.set < 1)
                continue;
        }
        mapped.emplace_back(key, piece.second);
    }
    std::sort(mapped.begin(), mapped.end(), RefLess);
    return mapped;
}

std::map<std::string, SetRecordChange::PerformerDifference>
SetRecordChange::prv_Difference(const Capture& target, int targetSide,
                                const std::map<std::string, PieceRefs>& live, int fromSide, bool starts) const
{
    std::map<std::string, PerformerDifference> result;
    const Side& run = sides[targetSide];
    for (const auto& [name, targetRecords] : target.performers)
    {
        PerformerDifference out;
        std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
        auto found = live.find(name);
        const PieceRefs mapped = found != live.end() ? prv_Remap(found->second, fromSide) : PieceRefs();

        // Both lists are sorted by key: one walk finds what differs.
        auto t = targetRecords.pieces.begin();
        auto l = mapped.begin();
        while (t != targetRecords.pieces.end() || l != mapped.end())
        {
            if (l == mapped.end() || (t != targetRecords.pieces.end() && t->first < l->first))
            {
                out.pieces.push_back({t->first, zeq::undo::Kept(t->second), 0, 0, Presence::TargetOnly});
                ++t;
            }
            else if (t == targetRecords.pieces.end() || l->first < t->first)
            {
                out.pieces.push_back({l->first, Piece(), l->second->Hash(), 0, Presence::LiveOnly});
                ++l;
            }
            else
            {
                // Shares of the set are kept even when equal: a merge that finds the user changed
                // some of a set's shares and the step others works them out again. A piece that
                // both sides hold (put back as it was) is the same.
                const bool same = l->second == &t->second || t->second.Hash() == l->second->Hash();
                if (!same || t->first.kind == PieceKind::MovePercent)
                    out.pieces.push_back({t->first, zeq::undo::Kept(t->second), l->second->Hash(),
                                          t->first.kind == PieceKind::MoveCounts && !l->second->words.empty()
                                              ? l->second->words[0]
                                              : 0u,
                                          Presence::Both});
                ++t;
                ++l;
            }
        }

        // The states the target's sets start in against those of the live drill's sets they are:
        // the set 1 of both sides is the drill's start.
        for (int g = prv_FirstStart(run); starts && performer && g <= static_cast<int>(targetRecords.starts.size()); ++g)
        {
            const int place = targetRecords.starts[static_cast<size_t>(g - 1)];
            if (place < 0)
                continue;
            const int partner = prv_StartPartner(g, targetSide);
            // The set before the run is the same set on both sides.
            const int previousPlace = g > prv_FirstStart(run) ? targetRecords.starts[static_cast<size_t>(g - 2)] : -1;
            const EventState* previous = previousPlace >= 0 ? &target.pool.states[static_cast<size_t>(previousPlace)]
                                         : g > 1 && g - 1 <= performer->GetNumberOfSets() ? &StartOf(*performer, g - 1)
                                                                                          : nullptr;
            prv_CompareStarts(g, target.pool.states[static_cast<size_t>(place)],
                              partner >= 1 && partner <= performer->GetNumberOfSets() ? &StartOf(*performer, partner)
                                                                                       : nullptr,
                              previous, out.starts);
        }
        if (!out.pieces.empty() || !out.starts.empty())
        {
            // Kept until the step leaves the history: without the room the walk left over.
            out.pieces.shrink_to_fit();
            out.starts.shrink_to_fit();
            result.emplace(name, std::move(out));
        }
    }
    return result;
}

void SetRecordChange::prv_CompareStartsNotMet(const Performer& performer, int first, const std::vector<bool>& leftMet,
                                              const std::function<const EventState*(int)>& leftState,
                                              std::vector<StartDifference>& back)
{
    // The left side's sets that no set here is: the way back makes them again.
    const int sets = performer.GetNumberOfSets();
    for (int p = first; p < static_cast<int>(leftMet.size()); ++p)
        if (!leftMet[static_cast<size_t>(p)])
            if (const EventState* fromLeft = leftState(p))
            {
                // The set before the run is the same set on both sides.
                const EventState* previous = p > first                ? leftState(p - 1)
                                             : p > 1 && p - 1 <= sets ? &StartOf(performer, p - 1)
                                                                      : nullptr;
                prv_CompareStarts(p, *fromLeft, nullptr, previous, back);
            }
    std::stable_sort(back.begin(), back.end(),
                     [](const StartDifference& x, const StartDifference& y) { return x.set < y.set; });
}

void SetRecordChange::Arrive()
{
    if (!pending)
        return;
    const Capture left = std::move(*pending);
    pending.reset();
    const int targetSide = 1 - liveSide;
    const Side& run = sides[targetSide];
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();

    // What the target side holds now: the merge of the difference and the records left (pieces
    // held by them, by the merged counts made here and by the records taken apart again).
    std::map<std::string, PieceRefs> arrived;
    std::deque<Piece> made;
    std::deque<Pieces> retaken;
    zeq::undo::ShapeWriter shapes;
    std::map<std::string, std::vector<StartDifference>> startsBack;
    const std::shared_ptr<BullPen> pen = setList->GetFieldGeometry().GetBullPen();
    for (const std::string& name : prv_Names())
    {
        std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
        if (!performer)
            continue;
        auto leftFound = left.performers.find(name);
        auto differenceFound = difference.find(name);
        static const PerformerDifference kNoDifference;
        const PerformerDifference& change = differenceFound != difference.end() ? differenceFound->second : kNoDifference;
        const PieceRefs mapped =
            leftFound != left.performers.end() ? prv_Remap(prv_Refs(leftFound->second.pieces), liveSide) : PieceRefs();

        // Subsets the step gave the performer (their entry and their path) and the way back takes
        // away: what the user made in them since (a hold) goes with them.
        std::vector<std::pair<int, int>> entriesGone;
        for (const PieceDifference& piece : change.pieces)
            if (piece.presence == Presence::LiveOnly && piece.key.kind == PieceKind::EntryForm &&
                std::any_of(change.pieces.begin(), change.pieces.end(),
                            [&piece](const PieceDifference& other)
                            {
                                return other.presence == Presence::LiveOnly && other.key.kind == PieceKind::MoveBody &&
                                       other.key.set == piece.key.set && other.key.a == piece.key.a;
                            }))
                entriesGone.emplace_back(piece.key.set, piece.key.a);
        const auto inEntryGone = [&entriesGone](const PieceKey& key)
        {
            const bool ofSubset = key.kind == PieceKind::EntryForm || key.kind == PieceKind::EntryGroups ||
                                  key.kind == PieceKind::EntryLabel || key.kind == PieceKind::MoveBody ||
                                  key.kind == PieceKind::MoveCounts || key.kind == PieceKind::MoveMultiplier ||
                                  key.kind == PieceKind::MovePercent;
            return ofSubset && std::find(entriesGone.begin(), entriesGone.end(), std::make_pair(key.set, key.a)) !=
                                   entriesGone.end();
        };

        PieceRefs merged;
        // The pieces of the merge that the step's other side gives (the rest are the live drill's).
        std::unordered_set<const Piece*> fromTarget;
        std::vector<int> recalculate;
        // Sets whose shares of the set the step changed, and sets where the user changed some.
        std::vector<int> sharesByStep;
        std::vector<int> sharesByUser;
        auto d = change.pieces.begin();
        auto l = mapped.begin();
        while (d != change.pieces.end() || l != mapped.end())
        {
            if (l == mapped.end() || (d != change.pieces.end() && d->key < l->first))
            {
                // Only the target had it: the step took it away. A piece the step changed and the
                // user took away since stays away.
                if (d->presence == Presence::TargetOnly)
                {
                    merged.emplace_back(d->key, &d->target);
                    fromTarget.insert(&d->target);
                }
                ++d;
            }
            else if (d == change.pieces.end() || l->first < d->key)
            {
                if (inEntryGone(l->first))
                {
                    ++l;
                    continue;
                }
                if (l->first.kind == PieceKind::MovePercent)
                    sharesByUser.push_back(l->first.set);
                merged.push_back(*l);
                ++l;
            }
            else
            {
                // The user made a piece the step took away again: the user's stays. The step made
                // it: it goes with the step.
                if (d->presence == Presence::TargetOnly)
                    merged.push_back(*l);
                else if (d->presence == Presence::Both)
                {
                    if (d->key.kind == PieceKind::MovePercent)
                    {
                        if (d->target.Hash() != d->liveHash)
                            sharesByStep.push_back(d->key.set);
                        if (l->second->Hash() != d->liveHash)
                            sharesByUser.push_back(d->key.set);
                    }
                    if (l->second->Hash() == d->liveHash)
                    {
                        merged.emplace_back(d->key, &d->target);
                        fromTarget.insert(&d->target);
                    }
                    else if (d->key.kind == PieceKind::MoveCounts)
                    {
                        Piece counts;
                        if (MergeCounts(d->target, *l->second, d->liveCounts, counts))
                        {
                            made.push_back(std::move(counts));
                            merged.emplace_back(d->key, &made.back());
                        }
                        else
                            merged.push_back(*l);
                        recalculate.push_back(d->key.set);
                    }
                    else
                        merged.push_back(*l);
                }
                ++d;
                ++l;
            }
        }

        // Shares of a set that come partly from the step's other side and partly from the user's
        // changes follow from the counts: they are worked out again.
        for (int set : sharesByStep)
            if (std::find(sharesByUser.begin(), sharesByUser.end(), set) != sharesByUser.end())
                recalculate.push_back(set);

        // The run's records, set by set. A set made again (none of the live side's) comes back as
        // recorded, but for where the performer stands at its start if the bull pen moved its row
        // since (a row that an undo or redo moved off its place, or back to it): the move put the
        // performer where its row stands in every set there was, and so it stands in this one.
        const int sets = performer->GetNumberOfSets();
        std::string seat;
        const bool rowMoved = pen && pen->MovedByLayoutAfter(name, targetLayouts) && performer->IsInBullPen(seat);
        PieceRefs& now = arrived[name];
        for (int g = run.first; g <= std::min(run.last, sets); ++g)
        {
            PieceRefs pieces;
            for (const PieceRef& piece : merged)
            {
                const bool ownSet = piece.first.set == g;
                const bool start = g == 1 && piece.first.set == zeq::undo::kFirstSetKey;
                if (!ownSet && !start)
                    continue;
                // The drill's start wins over a count-0 piece that another set brought to set 1.
                if (ownSet && g == 1 && piece.first.a == 0 &&
                    (piece.first.kind == PieceKind::CountObject || piece.first.kind == PieceKind::Event))
                {
                    PieceKey first = piece.first;
                    first.set = zeq::undo::kFirstSetKey;
                    if (std::binary_search(merged.begin(), merged.end(), PieceRef(first, nullptr), RefLess))
                        continue;
                }
                pieces.push_back(piece);
            }
            if (pieces.empty())
                continue;
            // What the set holds now, for the way back: the pieces written, or the record taken
            // apart again where writing them made more of it (or a hold set since went to where
            // the path given back starts or ends).
            const bool exact =
                zeq::undo::PutTogether(*performer->GetSetData(g), pieces,
                                       std::find(recalculate.begin(), recalculate.end(), g) != recalculate.end(),
                                       setList->GetCountsForSet(g));
            const bool anchored = zeq::undo::AnchorHolds(*performer->GetSetData(g), pieces,
                                                         [&fromTarget](const Piece* piece)
                                                         { return fromTarget.count(piece) > 0; });
            if (exact && !anchored)
                now.insert(now.end(), pieces.begin(), pieces.end());
            else
            {
                retaken.emplace_back();
                zeq::undo::TakeApart(*performer->GetSetData(g), g, g == 1, false, shapes, retaken.back());
                for (const KeyedPiece& piece : retaken.back())
                    now.emplace_back(piece.first, &piece.second);
            }
        }
        if (rowMoved)
        {
            bool madeAgain = false;
            for (int g = std::max(2, run.first); g <= std::min(run.last, sets); ++g)
                if (prv_Map(g, targetSide) < 1)
                {
                    performer->SetPositionFromVector(performer->GetPositionAtSubset(1, 0), g, 0);
                    performer->MoveToSubsetStart(g, 0);
                    if (g < sets)
                        performer->EndSetBeforeAt(performer->GetPositionAtSubset(g + 1, 0), g + 1);
                    madeAgain = true;
                }
            if (madeAgain)
            {
                now.clear();
                retaken.emplace_back();
                for (int g = run.first; g <= std::min(run.last, sets); ++g)
                    zeq::undo::TakeApart(*performer->GetSetData(g), g, g == 1, false, shapes, retaken.back());
                for (const KeyedPiece& piece : retaken.back())
                    now.emplace_back(piece.first, &piece.second);
            }
        }
        std::sort(now.begin(), now.end(), RefLess);

        // The states the sets start in, type by type: the left side's where the step's
        // difference has nothing or the left side holds something else than the step left. What
        // is written differs from the left side's only where the difference's is taken: that is
        // the way back's difference.
        std::vector<StartDifference>& back = startsBack[name];
        const std::vector<int>* leftStarts =
            leftFound != left.performers.end() ? &leftFound->second.starts : nullptr;
        const int leftSets = leftStarts ? static_cast<int>(leftStarts->size()) : 0;
        std::vector<bool> leftMet(static_cast<size_t>(leftSets) + 1, false);
        auto leftState = [&](int set) -> const EventState*
        {
            const int place = set >= 1 && set <= leftSets ? (*leftStarts)[static_cast<size_t>(set - 1)] : -1;
            return place >= 0 ? &left.pool.states[static_cast<size_t>(place)] : nullptr;
        };
        const int lastStart = allStarts ? sets : std::min(run.last, sets);
        size_t next = 0;
        for (int g = prv_FirstStart(run); g <= lastStart; ++g)
        {
            const int partner = prv_StartPartner(g, targetSide);
            const EventState* fromLeft = leftState(partner);
            if (fromLeft)
                leftMet[static_cast<size_t>(partner)] = true;
            // The differences are in set order and, within a set, in the order of the types here.
            while (next < change.starts.size() && change.starts[next].set < g)
                ++next;
            const bool recorded = next < change.starts.size() && change.starts[next].set == g;
            if (!recorded && (!fromLeft || fromLeft->HasSameEvents(StartOf(*performer, g))))
                continue;
            EventState& state = performer->GetSetData(g)->GetStartState();
            for (int type : kStartTypes)
            {
                const CountEvent* want = fromLeft ? fromLeft->GetEvent(type) : nullptr;
                if (next < change.starts.size() && change.starts[next].set == g && change.starts[next].type == type)
                {
                    const StartDifference& difference = change.starts[next++];
                    if (difference.targetOnly && difference.followsPrevious && g > 1)
                        want = StartOf(*performer, g - 1).GetEvent(type);
                    else if (difference.targetOnly || !want || EventState::HashValues(*want) == difference.liveHash)
                        want = difference.target.get();
                }
                if (want && !EventState::SameValues(*state.GetEvent(type), *want))
                    state.ApplyEvent(*want);
            }
            if (fromLeft)
                prv_CompareStarts(partner, *fromLeft, &state, nullptr, back);
        }
        prv_CompareStartsNotMet(*performer, prv_FirstStart(run), leftMet, leftState, back);
    }

    // Performers added since the step: the structure's undo or redo made their records as it
    // makes anybody's, and nothing recorded is put back in them. From now on the change keeps
    // them too: what they hold on each side is taken as the way back's difference, so that the
    // way back gives them back the records they had.
    for (const auto& [name, leftRecords] : left.performers)
    {
        if (Keeps(name))
            continue;
        std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
        if (!performer)
            continue;
        const int sets = performer->GetNumberOfSets();
        // A set made again (none of the live side's) was made from a set beside it, with the
        // label the user may have turned there since: it gets the label the performer's row gave
        // it in every set, as it would have had the set been there when the performer was added.
        VECTOR2 seatedDirection;
        float seatedLength = 0.0f;
        if (pen && pen->LabelWhenSeated(name, seatedDirection, seatedLength))
            for (int g = run.first; g <= std::min(run.last, sets); ++g)
                if (prv_Map(g, targetSide) < 1)
                    for (const PerformerSubsetData& entry : performer->GetSetData(g)->GetSubsets())
                        performer->SetLabel(seatedDirection, seatedLength, g, entry.GetSubset());
        PieceRefs& now = arrived[name];
        retaken.emplace_back();
        for (int g = run.first; g <= std::min(run.last, sets); ++g)
            zeq::undo::TakeApart(*performer->GetSetData(g), g, g == 1, false, shapes, retaken.back());
        std::sort(retaken.back().begin(), retaken.back().end(), KeyLess);
        for (const KeyedPiece& piece : retaken.back())
            now.emplace_back(piece.first, &piece.second);

        std::vector<StartDifference>& back = startsBack[name];
        const std::vector<int>& leftStarts = leftRecords.starts;
        const int leftSets = static_cast<int>(leftStarts.size());
        std::vector<bool> leftMet(static_cast<size_t>(leftSets) + 1, false);
        auto leftState = [&](int set) -> const EventState*
        {
            const int place = set >= 1 && set <= leftSets ? leftStarts[static_cast<size_t>(set - 1)] : -1;
            return place >= 0 ? &left.pool.states[static_cast<size_t>(place)] : nullptr;
        };
        const int lastStart = allStarts ? sets : std::min(run.last, sets);
        for (int g = prv_FirstStart(run); g <= lastStart; ++g)
        {
            const int partner = prv_StartPartner(g, targetSide);
            if (const EventState* fromLeft = leftState(partner))
            {
                leftMet[static_cast<size_t>(partner)] = true;
                prv_CompareStarts(partner, *fromLeft, &StartOf(*performer, g), nullptr, back);
            }
        }
        prv_CompareStartsNotMet(*performer, prv_FirstStart(run), leftMet, leftState, back);
    }
    if (everyPerformer)
        createdBefore = PerformerListSingleton::Instance()->GetTotalPerformersCreated();

    // For the way back: the side left is the target now.
    liveSide = targetSide;
    targetLayouts = left.layouts;
    difference = prv_Difference(left, 1 - liveSide, arrived, liveSide, false);
    for (auto& [name, starts] : startsBack)
        if (!starts.empty())
            difference[name].starts = std::move(starts);
}
