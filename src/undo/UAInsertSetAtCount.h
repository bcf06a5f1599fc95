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
    // Made before the cut.
    UAInsertSetAtCount(int set, int subset, int count, bool inserted);
    ~UAInsertSetAtCount() override;
    // Called once the subset was made at the count: records how to turn the new set back.
    void AddConversionStep();
    void HandleUndo() override;
    // After the cut.
    void StepDone() override;

private:
    std::unique_ptr<UAConvertSetToSubset> conversionAction;
    std::unique_ptr<UACreateSubset> subsetAction;
    int set;
    int subset;
    int count;
    bool inserted;
    // What the cut changed in the records of the set and the sets beside it and in the states
    // every set starts in: count events move between the two halves.
    std::unique_ptr<SetStructureRecord> structure;
};
