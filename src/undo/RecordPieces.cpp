/*
 * Splits one performer's record of a set into small hashed pieces, and builds a record back from
 * such pieces. TakeApart files each value under a set key, a kind and two numbers; PutTogether
 * sorts the pieces by kind and numbers, finds those that belong together by binary search and
 * reports whether the result is exact. AnchorHolds works on a record already put together and
 * needs the same pieces, since it finds them by the places TakeApart gave. Both directions must
 * therefore agree on how places and words are laid out.
 */
#include "platform/Archive.h"

#include "undo/RecordPieces.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string_view>
#include <tuple>

#include "drill/PerformerSetData.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountEvent.h"
#include "ensemble/CountObject.h"
#include "ensemble/EventState.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MotionControl.h"
#include "ensemble/MotionObject.h"
#include "foundation/EditRevision.h"
#include "undo/KeptMotion.h"

namespace zeq::undo
{
namespace
{
// A motion object's place in its subset: the start hold, the moves in order, the end hold.
constexpr int kStartHold = 0;
constexpr int kMove = 1;
constexpr int kEndHold = 2;
// The role sits above the move number, so sorting by place gives the start hold (0), the moves
// (1048576, 1048577 and so on) and the end hold (2097152), which is the order PutTogether appends
// them in.
constexpr int kRoleShift = 20;
// Events of one type in one count object, beyond the first (a damaged file can hold them).
constexpr int kOccurrenceShift = 16;

// Floats are stored as their bit patterns, so they come back exactly and can be hashed as plain
// words.
std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

float FromBits(std::uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

class Fnv
{
public:
    void Add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
        {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    }
    // The length goes in before the characters, so neighbouring texts cannot run together: "ab",
    // "c" and "a", "bc" feed different bytes.
    void Add(std::string_view text)
    {
        const std::uint64_t size = text.size();
        Add(&size, sizeof size);
        Add(text.data(), text.size());
    }
    std::uint64_t Get() const { return hash; }

private:
    std::uint64_t hash = 1469598103934665603ull;
};

// Bodies and events arrive with their hash set by Body or Event, or left for Piece::Hash to work
// out; the other kinds are hashed here from their words and strings. The key's set and numbers
// stay out of the hash, so the same value at two places hashes alike.
void Add(Pieces& out, int set, PieceKind kind, int a, int b, Piece piece)
{
    if (kind != PieceKind::MoveBody && kind != PieceKind::Event)
        piece.SetHash(HashOfWords(kind, piece));
    out.emplace_back(PieceKey{set, kind, a, b}, std::move(piece));
}

Piece Words(std::initializer_list<std::uint32_t> words)
{
    Piece piece;
    piece.words.assign(words.begin(), words.end());
    return piece;
}

Piece Strings(const std::vector<std::string>& strings)
{
    Piece piece;
    piece.strings.assign(strings.begin(), strings.end());
    return piece;
}

// A path's copy writes out as the path does (its nodes, handles and fields are copied as they are):
// the hash of the copy is the path's. (A rotation's copy works its points and end out again.)
bool CopyWritesAsItself(const MotionObject& object)
{
    return dynamic_cast<const MOBezier*>(&object) != nullptr;
}

// The hash can wait only if a copy is kept to work it out from later and that copy writes out as
// the original does. In the other cases it is taken here, from the original object.
Piece Body(const MotionObject& object, bool keep, bool hashLater, ShapeWriter& shapes)
{
    Piece piece;
    if (keep)
        piece.body = object.Clone();
    if (!keep || !hashLater || !CopyWritesAsItself(object))
        piece.SetHash(shapes.HashOfShape(object));
    return piece;
}

Piece Event(const CountEvent& event, bool keep)
{
    Piece piece;
    piece.SetHash(EventState::HashValues(event));
    if (keep)
        piece.event = std::shared_ptr<const CountEvent>(event.Clone());
    return piece;
}

// The end of the run of motion objects that share objects[first]'s subset.
size_t SubsetRunEnd(const MotionControl::MotionList& objects, size_t first)
{
    const int subset = objects[first]->GetSubset();
    size_t end = first + 1;
    while (end < objects.size() && objects[end]->GetSubset() == subset)
        ++end;
    return end;
}

void TakeApartMotion(const MotionControl& motion, int setKey, bool keep, bool hashLater, ShapeWriter& shapes,
                     Pieces& out)
{
    const MotionControl::MotionList& objects = motion.GetMotionObjects();
    for (size_t first = 0; first < objects.size();)
    {
        const int subset = objects[first]->GetSubset();
        const size_t end = SubsetRunEnd(objects, first);
        int moves = 0;
        for (size_t i = first; i < end; ++i)
        {
            const MotionObject& object = *objects[i];
            // A subhold is a start or end hold only at the edge of its subset's run; one in the
            // middle is numbered among the moves, and a run of a single subhold is a start hold.
            int role = kMove;
            if (object.IsSubhold() && i == first)
                role = kStartHold;
            else if (object.IsSubhold() && i + 1 == end)
                role = kEndHold;
            // Only moves advance the number: hold, move, move, hold get 0, 1048576, 1048577 and
            // 2097152.
            const int place = (role << kRoleShift) | (role == kMove ? moves++ : 0);
            // Counts, multiplier and percent are pieces of their own, and the shape's hash leaves
            // them out, so changing a move's counts alone does not change the hash of its body.
            Add(out, setKey, PieceKind::MoveBody, subset, place, Body(object, keep, hashLater, shapes));
            Add(out, setKey, PieceKind::MoveCounts, subset, place, Words({static_cast<std::uint32_t>(object.GetCounts())}));
            Add(out, setKey, PieceKind::MoveMultiplier, subset, place, Words({Bits(object.GetStepMultiplier())}));
            Add(out, setKey, PieceKind::MovePercent, subset, place, Words({Bits(object.GetPercentOfSet())}));
        }
        first = end;
    }
}

void TakeApartCounts(const CountControl& counts, int setKey, bool isFirstSet, bool keep, Pieces& out)
{
    for (const auto& [count, object] : counts.GetCountMap())
    {
        if (!object)
            continue;
        // Count 0 of the first set is filed under a key of its own instead of the set's.
        const int key = isFirstSet && count == 0 ? kFirstSetKey : setKey;
        Piece order;
        // The first word is the object's own count, the rest are the places of its events in list
        // order. The cast through 16 bits keeps a negative count in the low half: -1 becomes
        // 65535, which PutTogether turns back into -1.
        order.words.push_back(static_cast<std::uint32_t>(static_cast<std::uint16_t>(object->GetCount())));
        std::map<int, int> occurrences;
        for (const CountEvent* event : object->GetEvents())
        {
            if (!event)
                continue;
            // The type fills the low 16 bits and the repeat number sits above it: the first event
            // of type 3 gets place 3, the second 65539.
            const int place = event->GetType() + (occurrences[event->GetType()]++ << kOccurrenceShift);
            order.words.push_back(static_cast<std::uint32_t>(place));
            Add(out, key, PieceKind::Event, count, place, Event(*event, keep));
        }
        Add(out, key, PieceKind::CountObject, count, 0, std::move(order));
    }
}

// The set is left out: pieces are sorted and looked up by kind and numbers alone, so pieces filed
// under different set keys are found together.
std::tuple<PieceKind, int, int> KindPlace(const PieceKey& key)
{
    return std::tuple(key.kind, key.a, key.b);
}

// The list must already be sorted by KindPlace, or the binary search misses pieces that are there.
const Piece* Find(const PieceRefs& sorted, PieceKind kind, int a, int b)
{
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), std::tuple(kind, a, b),
                                     [](const PieceRef& piece, const std::tuple<PieceKind, int, int>& key)
                                     { return KindPlace(piece.first) < key; });
    if (at == sorted.end() || KindPlace(at->first) != std::tuple(kind, a, b))
        return nullptr;
    return at->second;
}

// A missing piece and one with too few words both give the fallback value.
std::uint32_t Word(const Piece* piece, size_t index, std::uint32_t otherwise)
{
    return piece && index < piece->words.size() ? piece->words[index] : otherwise;
}
} // namespace

ShapeWriter::ShapeWriter() : text(std::make_unique<std::ostringstream>()) {}

ShapeWriter::~ShapeWriter() = default;

std::uint64_t ShapeWriter::HashOfShape(const MotionObject& object)
{
    // The kinds write their own fields, then type, subset, counts, share, multiplier and the
    // subhold flag: the four in between are left out.
    text->str(std::string());
    // The stream is reused from call to call: the line above empties its text, this one resets its
    // state flags.
    text->clear();
    {
        // The inner block ends the archive before the text is read, so nothing it still writes on
        // closing is missed.
        boost::archive::text_oarchive archive(*text, boost::archive::no_header);
        object.SaveTyped(archive);
    }
    const std::string_view view = text->view();
    // Walks back over the last five spaces, which stand before subset, counts, share, multiplier
    // and flag. For a text ending in "7 2 16 0.5 1 0", spaces[0] is the one before the 2 and
    // spaces[4] the one before the final 0, so the text up to the 7 and the final " 0" are hashed.
    size_t spaces[5] = {};
    size_t at = view.size();
    for (int i = 4; i >= 0 && at != std::string_view::npos; --i)
    {
        // The test for 0 keeps at - 1 from wrapping round, which would start the search at the end
        // of the text again.
        at = at > 0 ? view.rfind(' ', at - 1) : std::string_view::npos;
        spaces[i] = at;
    }
    Fnv hash;
    // With fewer than five spaces the fields cannot be told apart, so the whole text is hashed.
    if (at == std::string_view::npos)
        hash.Add(view);
    else
    {
        hash.Add(view.substr(0, spaces[0]));
        hash.Add(view.substr(spaces[4]));
    }
    return hash.Get();
}

std::uint64_t Piece::Hash() const
{
    // Zero stands for a hash not worked out yet. A kept path gets its hash on the first call and
    // holds on to it for later ones.
    if (hash == 0 && body && CopyWritesAsItself(*body))
    {
        // Each thread has its own writer, since the stream inside it is overwritten by every call.
        thread_local ShapeWriter shapes;
        hash = shapes.HashOfShape(*body);
    }
    return hash;
}

// The kind goes in first, so a dot and a label with the same three words feed different bytes; the
// word count then marks where the words end and the strings begin.
std::uint64_t HashOfWords(PieceKind kind, const Piece& piece)
{
    Fnv hash;
    const auto code = static_cast<std::uint8_t>(kind);
    hash.Add(&code, 1);
    const std::uint64_t words = piece.words.size();
    hash.Add(&words, sizeof words);
    if (!piece.words.empty())
        hash.Add(piece.words.data(), piece.words.size() * sizeof(std::uint32_t));
    for (const std::string& text : piece.strings)
        hash.Add(text);
    return hash.Get();
}

// With keep off, bodies and events carry only their hashes: enough to compare records, but
// PutTogether cannot rebuild moves or events from them. hashLater has an effect only with keep on.
// A record without motion gives just its dot and its entries.
void TakeApart(const PerformerSetData& data, int setKey, bool isFirstSet, bool keep, ShapeWriter& shapes,
               Pieces& out, bool hashLater)
{
    const VECTOR3& dot = data.GetDot().GetVector();
    Add(out, setKey, PieceKind::Dot, 0, 0, Words({Bits(dot.v[0]), Bits(dot.v[1]), Bits(dot.v[2])}));
    for (const PerformerSubsetData& entry : data.GetSubsets())
    {
        const int subset = entry.GetSubset();
        Piece form;
        form.strings.push_back(entry.GetFormName());
        Add(out, setKey, PieceKind::EntryForm, subset, 0, std::move(form));
        Add(out, setKey, PieceKind::EntryGroups, subset, 0, Strings(entry.GetGroups()));
        const VECTOR2& direction = entry.GetLabelDirection();
        Add(out, setKey, PieceKind::EntryLabel, subset, 0,
            Words({Bits(direction.v[0]), Bits(direction.v[1]), Bits(entry.GetLabelLength())}));
    }
    if (const MotionControl* motion = data.GetMotionControl())
    {
        TakeApartMotion(*motion, setKey, keep, hashLater, shapes, out);
        TakeApartCounts(motion->GetCountControl(), setKey, isFirstSet, keep, out);
    }
}

// Changes the record in place and returns true only if every piece was used as recorded. Subset
// entries and motion objects are replaced only when the pieces supply some, while the count
// objects are always cleared first.
bool PutTogether(PerformerSetData& data, const PieceRefs& pieces, bool recalculate, int setCounts)
{
    // Recalculating replaces the recorded percentages, so such a result never counts as exact.
    bool exact = !recalculate;
    PieceRefs sorted = pieces;
    std::sort(sorted.begin(), sorted.end(),
              [](const PieceRef& x, const PieceRef& y) { return KindPlace(x.first) < KindPlace(y.first); });

    if (const Piece* dot = Find(sorted, PieceKind::Dot, 0, 0); dot && dot->words.size() == 3)
    {
        VECTOR3 position(FromBits(dot->words[0]), FromBits(dot->words[1]), FromBits(dot->words[2]));
        data.GetDot().SetVector(position);
    }
    else
        exact = false;

    PerformerSetData::SubsetList entries;
    std::vector<std::shared_ptr<MotionObject>> objects;
    // The count objects are made in the record's own control (a record without motion has none:
    // they are made aside and dropped).
    MotionControl* motion = data.GetMotionControl();
    std::unique_ptr<CountControl> aside = motion ? nullptr : std::make_unique<CountControl>();
    CountControl& counts = motion ? motion->GetCountControl() : *aside;
    counts.Clear();
    // EntryForm, MoveBody and CountObject pieces drive the loop and fetch their companions with
    // Find. Groups or a label without an EntryForm of the same subset are therefore dropped.
    for (const PieceRef& ref : sorted)
    {
        const PieceKey& key = ref.first;
        const Piece& piece = *ref.second;
        if (key.kind == PieceKind::EntryForm)
        {
            PerformerSubsetData entry(key.a);
            entry.SetFormName(piece.strings.empty() ? std::string() : piece.strings.front());
            if (const Piece* groups = Find(sorted, PieceKind::EntryGroups, key.a, 0))
                entry.GetGroups().assign(groups->strings.begin(), groups->strings.end());
            if (const Piece* label = Find(sorted, PieceKind::EntryLabel, key.a, 0))
                entry.SetLabel(VECTOR2(FromBits(Word(label, 0, 0)), FromBits(Word(label, 1, 0))),
                               FromBits(Word(label, 2, 0)));
            entries.push_back(std::move(entry));
        }
        else if (key.kind == PieceKind::MoveBody && !piece.body)
            exact = false;
        else if (key.kind == PieceKind::MoveBody)
        {
            // The body may carry another place's subset, counts, multiplier or percentage, as its
            // hash ignores them, so all four are set again. Missing pieces give 0 counts, a
            // multiplier of 1 and 0 percent.
            std::shared_ptr<MotionObject> object = CopyForRecord(*piece.body);
            object->SetSubset(key.a);
            object->SetCounts(static_cast<int>(Word(Find(sorted, PieceKind::MoveCounts, key.a, key.b), 0, 0)));
            object->SetStepMultiplier(FromBits(Word(Find(sorted, PieceKind::MoveMultiplier, key.a, key.b), 0, Bits(1.0f))));
            object->SetPercentOfSet(FromBits(Word(Find(sorted, PieceKind::MovePercent, key.a, key.b), 0, 0)));
            objects.push_back(std::move(object));
        }
        else if (key.kind == PieceKind::CountObject)
        {
            const auto& order = piece.words;
            auto object = std::make_unique<CountObject>(
                static_cast<std::int16_t>(static_cast<std::uint16_t>(order.empty() ? key.a : order.front())));
            std::vector<int> placed;
            // Index 0 holds the count, so events start at 1. An event the order names but the
            // pieces lack is skipped, and the result is no longer exact.
            for (size_t i = 1; i < order.size(); ++i)
            {
                const int place = static_cast<int>(order[i]);
                if (const Piece* event = Find(sorted, PieceKind::Event, key.a, place); event && event->event)
                {
                    object->GetEvents().push_back(event->event->Clone());
                    placed.push_back(place);
                }
                else
                    exact = false;
            }
            // Events the order does not name (a merge kept an event whose object it took from the
            // other side) follow in type order.
            for (const PieceRef& event : sorted)
                if (event.first.kind == PieceKind::Event && event.first.a == key.a && event.second->event &&
                    std::find(placed.begin(), placed.end(), event.first.b) == placed.end())
                {
                    object->GetEvents().push_back(event.second->event->Clone());
                    exact = false;
                }
            counts.StoreObject(key.a, std::move(object));
        }
        else if (key.kind == PieceKind::Event && !Find(sorted, PieceKind::CountObject, key.a, 0) && piece.event)
        {
            // An event whose count object the merge dropped keeps an object of its own.
            exact = false;
            // Further events of the same count join the object made for the first one. It is
            // looked up again after storing because its ownership has moved to the control.
            CountObject* object = counts.GetCountObject(key.a);
            if (!object)
            {
                counts.StoreObject(key.a, std::make_unique<CountObject>(static_cast<std::int16_t>(key.a)));
                object = counts.GetCountObject(key.a);
            }
            object->GetEvents().push_back(piece.event->Clone());
        }
    }

    if (!entries.empty())
        data.SetSubsets(std::move(entries));
    else
        exact = false;
    // Without a motion control the moves and counts have nowhere to go, so the result is not
    // exact, even if the dot and entries were restored.
    if (!motion)
        return false;
    if (!objects.empty())
        motion->GetMotionObjects() = std::move(objects);
    else
        exact = false;
    if (recalculate)
        motion->CalculatePercentOfSet(setCounts);
    return exact;
}

Piece Kept(const Piece& piece)
{
    Piece kept = piece;
    // A piece's object is the history's own copy, which nobody changes: one without samples is
    // shared.
    if (piece.body && HoldsSamples(*piece.body))
        kept.body = KeptCopy(*piece.body);
    return kept;
}

// Closes the gap between a hold and the move beside it when their pieces come from different
// sides, as fromOther tells them apart. Run it after PutTogether, on the same pieces. Returns
// whether a hold was moved.
bool AnchorHolds(PerformerSetData& data, const PieceRefs& pieces, const std::function<bool(const Piece*)>& fromOther)
{
    MotionControl* motion = data.GetMotionControl();
    if (!motion)
        return false;
    PieceRefs sorted = pieces;
    std::sort(sorted.begin(), sorted.end(),
              [](const PieceRef& x, const PieceRef& y) { return KindPlace(x.first) < KindPlace(y.first); });
    // The hold at objects[hold] stands where objects[move] is at that fraction of it: a copy of it
    // moved there takes its place. The record's objects are its own (a record put together holds
    // copies of the pieces, CopyForRecord), so no piece of the history sees the change.
    const auto anchor = [&](MotionControl::MotionList& objects, size_t hold, size_t move, int subset,
                            int holdPlace, int movePlace, float fraction)
    {
        const Piece* holdPiece = Find(sorted, PieceKind::MoveBody, subset, holdPlace);
        const Piece* movePiece = Find(sorted, PieceKind::MoveBody, subset, movePlace);
        // Two pieces from the same side are left as that side had them.
        if (!holdPiece || !movePiece || fromOther(holdPiece) == fromOther(movePiece))
            return false;
        VECTOR3 at;
        VECTOR3 was;
        objects[move]->GetPointAt(at, fraction);
        objects[hold]->GetPointAt(was, 0.0f);
        // A hold already at the spot is not replaced, so it does not count as a change.
        if (was.v[0] == at.v[0] && was.v[1] == at.v[1] && was.v[2] == at.v[2])
            return false;
        std::shared_ptr<MotionObject> copy = objects[hold]->Clone();
        copy->SetStartPoint(at);
        copy->SetEndPoint(at);
        objects[hold] = std::move(copy);
        return true;
    };
    bool moved = false;
    MotionControl::MotionList& objects = motion->GetMotionObjects();
    for (size_t first = 0; first < objects.size();)
    {
        const int subset = objects[first]->GetSubset();
        const size_t end = SubsetRunEnd(objects, first);
        size_t moves = 0;
        // This counts the moves so that the last one's place can be worked out: with two moves it
        // is 1048576 | 1, or 1048577.
        for (size_t i = first; i < end; ++i)
            moves += objects[i]->IsSubhold() ? 0 : 1;
        // The start hold goes to fraction 0 of the first move, the end hold to fraction 1 of the
        // last. The call stands before "|| moved" so that it still runs when an earlier hold has
        // moved; the other way round it would be skipped.
        if (moves > 0 && objects[first]->IsSubhold())
            moved = anchor(objects, first, first + 1, subset, kStartHold << kRoleShift, kMove << kRoleShift, 0.0f) ||
                    moved;
        if (moves > 0 && end - first >= 2 && objects[end - 1]->IsSubhold())
            moved = anchor(objects, end - 1, end - 2, subset, kEndHold << kRoleShift,
                           (kMove << kRoleShift) | static_cast<int>(moves - 1), 1.0f) ||
                    moved;
        first = end;
    }
    // The revision goes up once for the whole record, however many holds moved, and stays as it is
    // when none did.
    if (moved)
        EditRevision::Bump();
    return moved;
}
} // namespace zeq::undo
