// What a step changed in performers' set records, kept as a difference between the drill before it
// and the drill it left, so that undo takes back that change and nothing more, and redo puts it
// back the same way.
//
// Begin records the run of sets the step works in before it runs; End records the run the step
// left and keeps, piece by piece (see RecordPieces), only what differs, with which set of one side
// is which set of the other. Undo and redo call Leave before they change the set structure back
// and Arrive after: Arrive puts back each recorded piece where the live drill still holds what the
// step left, keeps every piece the user has changed since (an edit that records no undo step of
// its own survives), and records the difference for the way back. The states the sets start in
// are compared and put back type by type, for every set when asked (a step that moves count
// events works the states out again, those of sets before its own too where they did not follow
// from the events), else for the run's sets.
//
// A piece that the step made and the drill still holds goes with the undo whatever was done to it;
// counts that both the step and the user changed are merged (the user's change is added to the
// counts the step found), and the shares of the set are then worked out again. A hold the user
// set since, beside a move the other side gives back, is put where that move starts or ends.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ensemble/EventState.h"
#include "undo/RecordPieces.h"

class Performer;

class SetRecordChange
{
public:
    // A set of the run before the step and the set it is in the run after it.
    using SetPairs = std::vector<std::pair<int, int>>;

    SetRecordChange();
    ~SetRecordChange();
    SetRecordChange(const SetRecordChange&) = delete;
    SetRecordChange& operator=(const SetRecordChange&) = delete;

    // Before the step: the records of sets first..last of the named performers, and the states
    // their sets first..last start in (with allStarts every set's: a step that moves count events
    // works the states out again from the events, which changes the states of sets before its
    // own where they did not follow from the events).
    void Begin(std::vector<std::string> names, int first, int last, bool allStarts);
    // The same for every performer there is (those added later are left to the structure's undo
    // and redo).
    void BeginForEveryone(int first, int last, bool allStarts);
    // After the step: the records of sets first..last of the drill it left and which of them is
    // which set before (pairs). The two runs start at the same set; sets before them are the same
    // sets, sets after them keep their order.
    void End(int first, int last, SetPairs pairs);
    // The same for a step that leaves the sets as they were (the run of Begin, each set itself).
    void End();
    // A step that makes or takes away one subset of a set (the set is itself on both sides): on
    // side 1 (after the step: a subset it made) or side 0 (before: one it took away) that subset
    // is none of the other side's, and the subsets after it there are numbered one lower.
    void RenumberSubsetsAfter(int set, int side, int subset);
    bool IsEnded() const { return ended; }
    // The performer is one whose records the change keeps (for every performer: one there was
    // before the step, not one added since).
    bool Keeps(const std::string& name) const;

    // Undo or redo: the live records, before the set structure is changed back.
    void Leave();
    // Once the structure is back: the other side's records, merged with what changed since.
    void Arrive();

private:
    struct Side
    {
        int first = 1;
        int last = 0;
    };
    // The distinct states a capture's sets start in (a drill holds few): each kept once.
    struct StartPool
    {
        std::deque<EventState> states;
        std::unordered_multimap<std::size_t, int> byHash;
        int Add(const EventState& state);
    };
    struct PerformerCapture
    {
        zeq::undo::Pieces pieces;
        // The states the sets start in, by set from set 1, as places in the pool; -1 where the
        // capture kept none.
        std::vector<int> starts;
    };
    struct Capture
    {
        std::map<std::string, PerformerCapture> performers;
        StartPool pool;
        // The number of the bull pen's last layout then (BullPen::Layouts).
        std::uint64_t layouts = 0;
    };

    enum class Presence : std::uint8_t
    {
        TargetOnly,
        LiveOnly,
        Both
    };
    struct PieceDifference
    {
        zeq::undo::PieceKey key;
        // As the difference keeps it (zeq::undo::Kept).
        zeq::undo::Piece target;
        std::uint64_t liveHash = 0;
        // The counts the live side had, for counts that both sides changed.
        std::uint32_t liveCounts = 0;
        Presence presence = Presence::Both;
    };
    struct StartDifference
    {
        int set = 0;
        int type = 0;
        // The set is not on the live side (the step took it away or made the other).
        bool targetOnly = false;
        // None where the set follows the set before it (followsPrevious).
        std::shared_ptr<const CountEvent> target;
        std::uint64_t liveHash = 0;
        // Target only, the set started as the set before it did in this type: it starts as that
        // set does when it comes back, so that a change made since to every set's start (a new
        // instrument or uniform) reaches it too.
        bool followsPrevious = false;
    };
    struct PerformerDifference
    {
        std::vector<PieceDifference> pieces;
        std::vector<StartDifference> starts;
    };

    // The first set whose starting state is compared: set 1 for every set's, else the run's first.
    int prv_FirstStart(const Side& run) const { return allStarts ? 1 : run.first; }
    // The set of the other side that a set of this side (before: side 0, after: side 1) is; -1
    // when it has none.
    int prv_Map(int set, int fromSide) const;
    // The subset of the other side that a subset of a set of this side is (the set numbered on
    // this side); -1 when it has none.
    int prv_MapSubset(int set, int subset, int fromSide) const;
    // With keep, copies of what may be put back and the states the sets start in; else hashes.
    // With withAdded, of the performers added since the step too. With hashLater the pieces of
    // paths work their hashes out when first asked (TakeApart).
    Capture prv_Capture(int side, bool keep, bool withAdded = false, bool hashLater = false) const;
    void prv_Begin(std::vector<std::string> names, bool everyone, int first, int last, bool allStarts);
    std::vector<std::string> prv_Names() const;
    // The set of the other side whose starting state a set's is compared with: set 1 with set 1
    // (the drill's start), another set with the set it is unless that is set 1; -1 for none.
    int prv_StartPartner(int set, int fromSide) const;
    // Appends the types in which the live state (none: every type) differs from the target's;
    // previous is the state the target's set before starts in.
    static void prv_CompareStarts(int set, const EventState& target, const EventState* live,
                                  const EventState* previous, std::vector<StartDifference>& out);
    // Appends, for the left side's sets from first on that no set of the live side met (leftMet, by
    // set), the types the way back makes again; then sorts back by set.
    static void prv_CompareStartsNotMet(const Performer& performer, int first, const std::vector<bool>& leftMet,
                                        const std::function<const EventState*(int)>& leftState,
                                        std::vector<StartDifference>& back);
    // The difference between the target side's capture and the live side's pieces (in the live
    // side's numbering), and with starts between the target's starting states and the live
    // drill's.
    std::map<std::string, PerformerDifference> prv_Difference(const Capture& target, int targetSide,
                                                              const std::map<std::string, zeq::undo::PieceRefs>& live,
                                                              int liveSide, bool starts) const;
    // The pieces of one side keyed in the other side's numbering, unmappable ones left out, sorted.
    zeq::undo::PieceRefs prv_Remap(const zeq::undo::PieceRefs& pieces, int fromSide) const;
    static zeq::undo::PieceRefs prv_Refs(const zeq::undo::Pieces& pieces);

    std::vector<std::string> names;
    bool everyPerformer = true;
    // Every performer: the ids handed out before the step. A performer added since is none of the
    // step's: the structure's undo and redo make its records as they make anybody's, and nothing
    // recorded is put back in them; after that undo or redo the change keeps it as it keeps the
    // others, with what it held before as the way back.
    long createdBefore = 0;
    bool allStarts = false;
    Side sides[2];
    SetPairs pairs;
    // The set whose subsets RenumberSubsetsAfter renumbered (0: none), the side of the subset that
    // has no partner, and that subset.
    int renumberedSet = 0;
    int unpairedSide = 0;
    int unpairedSubset = -1;
    // Which side the live drill is on: 1 after the step and after a redo, 0 after an undo.
    int liveSide = 1;
    bool ended = false;
    // The side recorded by Begin (until End) or by Leave (until Arrive).
    std::unique_ptr<Capture> pending;
    // What the side that is not live holds where it differs from the live side as it was left.
    std::map<std::string, PerformerDifference> difference;
    // The number of the bull pen's last layout when the side that is not live was taken.
    std::uint64_t targetLayouts = 0;
};
