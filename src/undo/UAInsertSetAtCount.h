// A set made by cutting a set at a count: the subset made at the count, then turned into a set.
// inserted says that the new set is there now.
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class UAConvertSetToSubset;
class UACreateSubset;
class SetStartRecord;

class UAInsertSetAtCount : public UndoAction
{
public:
    UAInsertSetAtCount(int set, int subset, int count, bool inserted);
    ~UAInsertSetAtCount() override;
    // Called once the subset was made at the count: records how to turn the new set back.
    void AddConversionStep();
    void HandleUndo() override;

private:
    std::unique_ptr<UAConvertSetToSubset> conversionAction;
    std::unique_ptr<UACreateSubset> subsetAction;
    int set;
    int subset;
    int count;
    bool inserted;
    // How every set starts (the performers' starting states, tempos, set times) before the cut
    // and after it.
    std::unique_ptr<SetStartRecord> uncut;
    std::unique_ptr<SetStartRecord> cut;
};
