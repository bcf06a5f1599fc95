// A set deleted or added. A flag action: set-present says that the set is there now, so the next
// HandleUndo records and deletes it; otherwise it adds the set back with its counts, set time,
// subsets, first subset, dots, paths and count events. Either way what the step changed in the
// records of every performer in the set and the sets beside it comes back as the other side of
// the step had it, and what the user changed there since stays (SetStructureRecord).
#pragma once

#include <memory>
#include <vector>

#include "undo/BullPenRecord.h"
#include "undo/UndoAction.h"

class UACreateSubset;
class UAMovePerformer;
class UASubsetChange;
class SetStructureRecord;

class UADeleteSet : public UndoAction
{
public:
    UADeleteSet(int set, int counts, int setTime, bool setPresent, bool mergeCounts);
    ~UADeleteSet() override;
    void HandleUndo() override;
    // After the set was added or deleted.
    void StepDone() override;

private:
    void prv_RecordSet();

    std::unique_ptr<UAMovePerformer> dotsAction;
    std::unique_ptr<UASubsetChange> firstSubsetAction;
    int set;
    // -1 leaves the counts of a re-added set as the set list makes them.
    int counts;
    // Recorded only when the set was the last one.
    int previousCounts = 0;
    // The deleted set's own entry in the music set times, put back in its place by the undo: the
    // deletion removes it whether or not those times are in force.
    bool hadSetTime = false;
    int storedSetTime = 0;
    bool setPresent;
    bool mergeCounts;
    // The sets current once the set is back and once it is gone (0: where the deletion leaves
    // it): undo goes back to the set current before the step, redo to the set the step made
    // current.
    int currentWithSet = 0;
    int currentWithoutSet = 0;
    bool wasLast = false;
    // Add Set hands the pushed set's first subset to the new set, and its undo hands it back; a
    // deleted set takes only its own first subset with it and brings only that back.
    bool swapsFirstSubsets;
    // The step added the set (else it deleted it).
    bool addsSet;
    std::vector<std::unique_ptr<UACreateSubset>> subsetActions;
    // A deleted last set's own subsets after the first (a drill read from a file can hold them).
    std::vector<std::unique_ptr<UACreateSubset>> lastSetSubsetActions;
    // What the step changed: the records of the set and the sets beside it, how every set starts
    // (the events deleted and added with the set re-propagate the states of the sets after it;
    // deleting the first set moves the drill's start into the set after it).
    std::unique_ptr<SetStructureRecord> structure;
    // Deleting the first set seats the bull pen's rows by the set that then starts the drill; once
    // that is recorded, the deletion made again seats them as recorded.
    BullPenRecord bullPen;
};
