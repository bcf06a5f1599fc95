// A set merged into the one before it as its subsets, or a subset split off as a set of its own.
// split-next says which way the next HandleUndo goes; each call flips it. Converting back gives the
// sets their structure again, but not every record the performers had in them (their labels in
// the subset, the count objects at the join): what the step changed in them is kept and put back.
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class PerformerGroup;
class SetStructureRecord;

class UAConvertSetToSubset : public UndoAction
{
public:
    // Made before the step. Takes the group over (it may be null): the performers that the merged
    // subset holds. Without records the caller keeps the performers' records itself (a step of
    // which the conversion is one part).
    UAConvertSetToSubset(int set, int subset, bool splitNext, bool isHalt, PerformerGroup* group,
                         bool records = true);
    ~UAConvertSetToSubset() override;
    void HandleUndo() override;
    // After the step.
    void StepDone() override;

private:
    int set;
    int subset;
    bool splitNext;
    bool isHalt;
    std::unique_ptr<PerformerGroup> group;
    // Milliseconds; -1 while not known.
    int setTime = -1;
    // The set that holds the subsets when they are merged.
    int holder;
    // The step merged the sets (else it split them).
    bool merges;
    std::unique_ptr<SetStructureRecord> structure;
};
