// A performer's record of one set taken apart into the pieces that edits change one at a time, and
// put together again: the dot; per subset entry its form, groups and label; per motion object its
// geometry, counts, step multiplier and share of the set; per count object the order of its events
// and each event. An undo that gives back only what its step changed compares and merges records
// piece by piece (see SetRecordChange).
//
// The first set's count-0 object and events are the drill's start: they are keyed under
// kFirstSetKey rather than their set's number, so that they meet again across a step that puts
// another set first or takes the first one away.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

class CountEvent;
class MotionObject;
class PerformerSetData;

namespace zeq::undo
{
// The set key of the drill's start (the first set's count-0 object and events).
constexpr int kFirstSetKey = 0;

enum class PieceKind : std::uint8_t
{
    Dot,
    EntryForm,
    EntryGroups,
    EntryLabel,
    MoveBody,
    MoveCounts,
    MoveMultiplier,
    MovePercent,
    CountObject,
    Event
};

struct PieceKey
{
    // The set the piece belongs to, in the numbering of the side that is compared; kFirstSetKey
    // for the drill's start.
    int set = 0;
    PieceKind kind = PieceKind::Dot;
    // Entries and motion objects: the subset; count objects and events: the count.
    int a = 0;
    // Motion objects: their place in the subset (start hold, the moves in order, end hold);
    // events: their type.
    int b = 0;

    auto operator<=>(const PieceKey&) const = default;
};

struct Piece
{
    // Of every value the piece holds: two pieces with the same key and hash are the same. A piece
    // that holds a copy of a path may work the hash out from it when first asked (TakeApart).
    std::uint64_t Hash() const;
    void SetHash(std::uint64_t value) { hash = value; }

    // Numbers (floats by their bits): the dot, a label, counts, a multiplier, a share of the set,
    // a count object's own count and the types of its events in order. Most pieces hold at most
    // three, kept in place: a record is taken apart into many pieces at every step, undo and redo.
    boost::container::small_vector<std::uint32_t, 3> words;
    // A form name, or group names (most pieces hold none).
    std::vector<std::string> strings;
    // A copy of a motion object (its subset, counts, multiplier and share of the set are other
    // pieces'), never an object of the drill: PutTogether gives the record copies of it. A piece
    // that a difference keeps holds it without the samples its curves work out (Kept).
    std::shared_ptr<const MotionObject> body;
    std::shared_ptr<const CountEvent> event;

private:
    // 0 while a path's hash is still to be worked out.
    mutable std::uint64_t hash = 0;
};

using KeyedPiece = std::pair<PieceKey, Piece>;
// Sorted by key.
using Pieces = std::vector<KeyedPiece>;
// A piece held elsewhere, under a key (which may be another numbering's).
using PieceRef = std::pair<PieceKey, const Piece*>;
using PieceRefs = std::vector<PieceRef>;

// Writes motion objects for their hashes, each through an archive of its own: an archive numbers
// the objects it writes through pointers (a path's curve) and writes each kind's version with its
// first object, so an object written after others would read differently from the same object
// written first. The text buffer is kept from one object to the next.
class ShapeWriter
{
public:
    ShapeWriter();
    ~ShapeWriter();
    ShapeWriter(const ShapeWriter&) = delete;
    ShapeWriter& operator=(const ShapeWriter&) = delete;
    // The object's record without its subset, counts, share of the set and step multiplier.
    std::uint64_t HashOfShape(const MotionObject& object);

private:
    std::unique_ptr<std::ostringstream> text;
};

// Appends the pieces of the record the performer has for a set, keyed by setKey (the first set's
// count 0 by kFirstSetKey when isFirstSet). Without keep only the hashes of motion objects and
// events are taken, not copies. With keep and hashLater the piece of a path works its hash out
// from its copy when first asked (for pieces most of which are put back or kept unread). The
// caller sorts.
void TakeApart(const PerformerSetData& data, int setKey, bool isFirstSet, bool keep, ShapeWriter& shapes,
               Pieces& out, bool hashLater = false);

// Rebuilds the record from the pieces of one set (its own and, for the first set, the drill's
// start), in any order. The pieces make the record's subset entries, motion objects and count
// objects anew. Where they lack something:
// - no dot piece: the dot stays as it is;
// - no entry form piece at all: the subset entries stay as they are (a record always has the entry
//   of subset 0); otherwise the record has an entry for each entry form piece and none for other
//   subsets, whose groups and label pieces go unused; an entry without its groups or label piece
//   has no groups or the label of a new entry;
// - no motion object piece that holds an object: the motion objects stay as they are; otherwise
//   the record has those objects, and a piece that holds none is left out; an object without its
//   counts, step multiplier or share piece gets 0 counts, a multiplier of 1 or a share of 0;
// - no count object or event piece: the record has no count objects (a set without events has
//   none); an event whose count object piece is missing gets an object of its own at its count,
//   and one that its count object's order does not name follows the named ones.
// With recalculate the motion objects' shares of the set are worked out anew from their counts over
// setCounts. True when the record holds exactly the pieces (TakeApart would give them back). The
// record gets copies of the pieces' motion objects and events, never the objects themselves: the
// pieces stay as they are, and nothing the drill does later to its objects reaches them.
bool PutTogether(PerformerSetData& data, const PieceRefs& pieces, bool recalculate, int setCounts);

// The piece as a difference keeps it: its motion object copied without the samples its curves work
// out from their handles (KeptMotion.h; PutTogether works them out again), or shared when it
// holds none.
Piece Kept(const Piece& piece);

// The hash of a piece's words and strings (for pieces made by a merge).
std::uint64_t HashOfWords(PieceKind kind, const Piece& piece);

// After PutTogether with pieces of two sides: a hold whose body came from one side and the body of
// the move beside it from the other (a hold the user set since, on a path that an undo or redo
// gave back) is put where that move starts (a start hold) or ends (an end hold), as setting the
// hold on that path puts it. fromOther tells the pieces of the other side. True when a hold moved.
bool AnchorHolds(PerformerSetData& data, const PieceRefs& pieces, const std::function<bool(const Piece*)>& fromOther);
} // namespace zeq::undo
