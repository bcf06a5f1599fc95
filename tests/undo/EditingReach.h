// Edits that record no undo step, as the editing property test makes them and carries them across
// the steps of the history: where each should be on the drill of another place in the history, or
// that it goes with a step, or that which drill should come back is not clear (see Cross).
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "undo/EditingPrint.h"

namespace editing_property
{
enum class OpKind
{
    Move,
    DragOntoForm,
    CreateForm,
    DeleteForms,
    AddSet,
    InsertSetAtCount,
    DeleteSet,
    PrependSet,
    InsertSubset,
    DeleteSubset,
    RemoveFromSubset,
    SubsetGroup,
    NamedGroup,
    PastePositions,
    SwitchPerformers,
    Flip,
    AddPerformers,
    DeletePerformers,
    Undo,
    Redo,
    SaveAndReopen,
    // Facing events written by Performance Detail (sometimes at set 1 count 0), with their step.
    FacingEvent,
    ConvertSetToSubset,
    ConvertSubsetToSet,
    // Edits that record no undo step (prv_EditWithoutStep): Performance Detail's step multiplier and
    // holds, the label tool, the Performer Editor's instrument and base uniform.
    StepMultiplier,
    Subholds,
    Label,
    Instrument,
    Uniform,
    Count
};

inline const char* OpName(OpKind kind)
{
    static const char* const names[] = {"Move",        "DragOntoForm",     "CreateForm",     "DeleteForms",
                                        "AddSet",      "InsertSetAtCount", "DeleteSet",      "PrependSet",
                                        "InsertSubset", "DeleteSubset",    "RemoveFromSubset", "SubsetGroup",
                                        "NamedGroup",  "PastePositions",   "SwitchPerformers", "Flip",
                                        "AddPerformers", "DeletePerformers", "Undo",         "Redo",
                                        "SaveAndReopen", "FacingEvent",      "ConvertSetToSubset",
                                        "ConvertSubsetToSet", "StepMultiplier", "Subholds", "Label",
                                        "Instrument",  "Uniform"};
    static_assert(sizeof names / sizeof names[0] == static_cast<size_t>(OpKind::Count));
    return names[static_cast<int>(kind)];
}

// An edit that records no undo step, for one performer (or the whole roster), as the model calls
// its tool makes: replayed on the drill of another place in the history.
struct Edit
{
    OpKind kind = OpKind::StepMultiplier;
    std::string performer;
    int set = 0;
    int subset = 0;
    // The step multiplier, or the label's length.
    float value = 0.0f;
    VECTOR2 direction;
    // Holds set, in order: (ending hold, counts).
    std::vector<std::pair<bool, int>> holds;
    // Instrument or base uniform.
    wxString name;
    // Performers added as one bull-pen row: id and place.
    std::vector<std::pair<int, float>> added;
    // The place among the bull pen's rows the row took on the live drill (-1: not made yet). Rows
    // go to places behind the field that nobody stands on, so on the drill of another place in
    // the history the row can take another.
    int rowPlace = -1;
    std::vector<std::string> deleted;
    // A label or step multiplier drawn for a place where a step changed what the edit writes: a
    // value no step leaves and no other edit sets (drawn from a wide range), so that undo and redo
    // can tell the user's change from what the step left (see Cross).
    bool fresh = false;
    // Holds: the counts of the start and end hold before the edit.
    int startHoldBefore = 0;
    int endHoldBefore = 0;

    bool HasPlace() const
    {
        return kind == OpKind::StepMultiplier || kind == OpKind::Subholds || kind == OpKind::Label;
    }
};

// What an operation says it changes: the sets it works in (numbers after it), how the sets before
// it map to the sets after it (0: the set is gone), and the performers it names.
struct Change
{
    std::set<int> sets;
    std::vector<int> map;
    std::set<std::string> performers;
    // Every set may change (a switch over a range, say): only the bull pen is checked.
    bool allSets = false;
    // The named performers are deleted.
    bool deletesNamed = false;
    // The first set is deleted: the bull pen's rows are seated by the set that then starts the
    // drill, so who is on which dot may change.
    bool seatsBullPen = false;
    // Which set after the step each set before it is, for edits made since the step: 0 when the
    // step takes it away, -1 when the step takes it apart (its subsets go to other sets).
    std::vector<int> places;
    // Sets after the step that it made (else a set that no set before it is counts as made of
    // parts of sets before it).
    std::set<int> made;
    // The second half of a set cut at a count: made of the set's later counts, it goes back into
    // the set with the undo, and what was edited in it goes with it.
    std::set<int> cutOff;
    // The step moves subsets from one set to another (Convert Set to Subset and back).
    bool movesSubsets = false;
    // The step makes or takes away one subset of a set and renumbers those after it (Insert
    // Subset, Delete in a subset).
    bool renumbersSubsets = false;
    // The edits made, which record no undo step (filled by the edits without a step).
    std::vector<Edit> edits;
    bool withoutStep = false;
};

// One undoable step as edits made since it see it: which set each set is on the other side and
// each side's sets as printed when the step was made.
struct StepShape
{
    std::vector<int> forward;
    std::vector<int> back;
    std::vector<SetPrint> before;
    std::vector<SetPrint> after;
    bool movesSubsets = false;
    bool renumbersSubsets = false;
};

enum class Fate
{
    // The place is there on the other side, the step left what the edit writes as it was.
    Kept,
    // The set or the performer's subset entry is not on the other side: the edit goes with it.
    Gone,
    // The step changed the subset or what the edit writes there: where the edit should be on the
    // other side is no longer plain, so the run does not make it.
    Unclear
};

// The edit's set is the target set on the other side: its subset must have the same extent there
// and the pieces the edit writes must be what they are here.
inline Fate CrossPlainly(const SetPrint& mine, const SetPrint& theirs, int target, Edit& edit)
{
    const size_t k = static_cast<size_t>(edit.subset);
    if (k >= mine.extents.size() || k >= theirs.extents.size() || mine.extents[k] != theirs.extents[k])
        return Fate::Unclear;
    auto own = mine.signatures.find(edit.performer);
    auto other = theirs.signatures.find(edit.performer);
    // A performer added since the step: the step did nothing to it. Where it lacks the set's
    // later subsets its motion runs through them, so the set must be the same set on both sides
    // (a set that a step merged or split leaves its edit's reach not plain).
    if (own == mine.signatures.end() && other == theirs.signatures.end())
    {
        if (mine.extents != theirs.extents)
            return Fate::Unclear;
        edit.set = target;
        return Fate::Kept;
    }
    if (own == mine.signatures.end() || other == theirs.signatures.end() || k >= own->second.size() ||
        !own->second[k].present)
        return Fate::Unclear;
    if (k >= other->second.size() || !other->second[k].present)
        return Fate::Gone;
    const SubsetSignature& a = own->second[k];
    const SubsetSignature& b = other->second[k];
    const bool same = edit.kind == OpKind::StepMultiplier ? a.multipliers == b.multipliers
                      : edit.kind == OpKind::Subholds     ? a.moves == b.moves
                                                          : a.label == b.label;
    if (!same)
        return Fate::Unclear;
    edit.set = target;
    return Fate::Kept;
}

// Whether the holds the edit sets, one call after the other from the holds there were, leave at
// least one count of motion in a subset of those counts at every call (else the call takes counts
// from the hold, and the two sides part).
inline bool HoldsFit(const Edit& edit, int counts)
{
    int start = edit.startHoldBefore;
    int end = edit.endHoldBefore;
    for (const auto& [ending, holds] : edit.holds)
    {
        (ending ? end : start) = std::max(holds, 0);
        if (counts - start - end < 1)
            return false;
    }
    return true;
}

// Across a step that changed the edit's subset (its extent, its counts, its path) or the pieces
// the edit writes. Undo and redo keep each piece the user changed since and merge counts that both
// changed (the user's change of them added to the counts the step found, the shares of the set
// worked out again). So, on a subset that starts at the same count on both sides (with the same
// number, but for a step that makes or takes away a subset before it and so renumbers it):
// - a label stays as the user set it, as does a step multiplier where the subset has the same
//   motion objects on both sides; where the step changed the value, the user's must be one no
//   step left there (a fresh one);
// - a hold set on a subset of one move, whose holds and multipliers the step left alike, is the
//   same hold on the other side: its counts come out of the move there (if it leaves a count of
//   motion there), and it stands where that move starts or ends;
// - on a subset the step made (there is no subset at that count before it), the edit goes with
//   the undo (crossing back over a step that makes subsets rather than moving them between
//   sets), and on a subset that Delete in a subset takes away it goes with the redo.
// Anything else is unclear (a subset a step moved to another set, a hold that would
// take the whole of the other side's move, a hold or multiplier on a subset whose motion objects
// the step made other, a performer added since whose motion runs through subsets the step
// changed) and the edit is not made.
inline Fate CrossMerged(const SetPrint& mine, const SetPrint& theirs, int target, const StepShape& step, bool back,
                        Edit& edit)
{
    const size_t k = static_cast<size_t>(edit.subset);
    auto own = mine.signatures.find(edit.performer);
    auto other = theirs.signatures.find(edit.performer);
    if (k >= mine.extents.size() || own == mine.signatures.end() || other == theirs.signatures.end() ||
        k >= own->second.size() || !own->second[k].present)
        return Fate::Unclear;
    const int start = mine.extents[k].first;
    size_t match = theirs.extents.size();
    for (size_t j = 0; j < theirs.extents.size(); ++j)
        if (theirs.extents[j].first == start)
            match = j;
    if (match == theirs.extents.size())
    {
        if (step.renumbersSubsets)
            return Fate::Gone;
        // The subsets there are the first ones here, none at this count: the step made it.
        bool earlier = back && !step.movesSubsets && k >= theirs.extents.size();
        for (size_t j = 0; j < theirs.extents.size() && earlier; ++j)
            earlier = theirs.extents[j].first == mine.extents[j].first;
        return earlier ? Fate::Gone : Fate::Unclear;
    }
    if ((match != k && !step.renumbersSubsets) || match >= other->second.size() || !other->second[match].present)
        return Fate::Unclear;
    const SubsetSignature& a = own->second[k];
    const SubsetSignature& b = other->second[match];
    bool kept = false;
    if (edit.kind == OpKind::Label)
        kept = a.label == b.label || edit.fresh;
    else if (edit.kind == OpKind::StepMultiplier)
        kept = a.places == b.places && (a.multiplierValues == b.multiplierValues || edit.fresh);
    else if (edit.kind == OpKind::Subholds)
        kept = a.places == b.places && a.moveObjects == 1 && b.moveObjects == 1 && a.startHold == b.startHold &&
               a.endHold == b.endHold && a.multiplierValues == b.multiplierValues && HoldsFit(edit, a.counts) &&
               HoldsFit(edit, b.counts);
    if (!kept)
        return Fate::Unclear;
    edit.set = target;
    edit.subset = static_cast<int>(match);
    return Fate::Kept;
}

// Takes an edit across a step (back: from the side after it to the side before), renumbering its
// place. Undo and redo give back what the step changed, piece by piece: an edit on pieces that the
// step did not change is kept as it is, on a place the step made it goes with the place.
//
// With merges, an edit is also taken across a step that changed the subset or the pieces it
// writes, where the drill undo and redo should give is clear (see CrossMerged).
inline Fate Cross(const StepShape& step, bool back, Edit& edit, bool merges)
{
    if (!edit.HasPlace())
        return Fate::Kept;
    const std::vector<int>& map = back ? step.back : step.forward;
    const std::vector<SetPrint>& from = back ? step.after : step.before;
    const std::vector<SetPrint>& to = back ? step.before : step.after;
    if (edit.set < 1 || edit.set > static_cast<int>(map.size()) || edit.set > static_cast<int>(from.size()))
        return Fate::Unclear;
    const int target = map[static_cast<size_t>(edit.set - 1)];
    if (target == 0)
        return Fate::Gone;
    if (target < 0 || target > static_cast<int>(to.size()))
        return Fate::Unclear;
    const SetPrint& mine = from[static_cast<size_t>(edit.set - 1)];
    const SetPrint& theirs = to[static_cast<size_t>(target - 1)];
    const Fate plainly = CrossPlainly(mine, theirs, target, edit);
    if (plainly != Fate::Unclear || !merges)
        return plainly;
    return CrossMerged(mine, theirs, target, step, back, edit);
}
} // namespace editing_property
