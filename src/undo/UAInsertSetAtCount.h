// A set made by cutting a set at a count: the subset made at the count, then turned into a set.
// inserted says that the new set is there now.
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class UAConvertSetToSubset;
class UACreateSubset;
class SetStructureRecord;

class UAInsertSetAtCount : public UndoAction
{
public:
    UAInsertSetAtCount(int set, int subset, int count, bool inserted);
    ~UAInsertSetAtCount() override;
    // Called once the subset was made at the count: records how to turn the new set back.
    void AddConversionStep();
    void HandleUndo() override;

private:
    // Records the drill as it is: the set cut at the count and the sets beside it.
    void prv_Record(SetStructureRecord& record, bool isCut) const;

    std::unique_ptr<UAConvertSetToSubset> conversionAction;
    std::unique_ptr<UACreateSubset> subsetAction;
    int set;
    int subset;
    int count;
    bool inserted;
    // The drill before the cut and after it: how every set starts (the performers' starting states,
    // tempos, set times) and the whole records of the sets the cut works in, whose count events
    // move between the two halves.
    std::unique_ptr<SetStructureRecord> uncut;
    std::unique_ptr<SetStructureRecord> cut;
};
