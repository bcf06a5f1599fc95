// A set merged into the one before it as its subsets, or a subset split off as a set of its own.
// split-next says which way the next HandleUndo goes; each call flips it. Converting back gives the
// sets their structure again, but not every record the performers had in them (their labels in
// the subset, the count objects at the join): the records of both sides are kept and put back.
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class PerformerGroup;
class SetStructureRecord;

class UAConvertSetToSubset : public UndoAction
{
public:
    // Takes the group over (it may be null): the performers that the merged subset holds.
    UAConvertSetToSubset(int set, int subset, bool splitNext, bool isHalt, PerformerGroup* group);
    ~UAConvertSetToSubset() override;
    void HandleUndo() override;

private:
    // Records the drill as it is: the merged set, or the two it is split into, and the sets beside.
    void prv_Record(SetStructureRecord& record) const;

    int set;
    int subset;
    bool splitNext;
    bool isHalt;
    std::unique_ptr<PerformerGroup> group;
    // Milliseconds; -1 while not known.
    int setTime = -1;
    std::unique_ptr<SetStructureRecord> merged;
    std::unique_ptr<SetStructureRecord> split;
};
