// Performers taken out of a subset (or given it by a path tool). A flag action: removed says that
// the performers are out of the subset now, so the next HandleUndo gives it back with their dots.
// Either way their records of the set come back whole, as the other side of the step had them:
// merging two paths and splitting them again does not give back the parts as they were.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "undo/UndoAction.h"

class PerformerGroup;
class SetDataRecord;
class UAMovePerformer;

class UARemoveFromSubset : public UndoAction
{
public:
    UARemoveFromSubset(int set, int subset, PerformerGroup* group, bool removed);
    ~UARemoveFromSubset() override;
    void HandleUndo() override;

private:
    std::vector<std::string> names;
    bool removed;
    int set;
    int subset;
    std::unique_ptr<UAMovePerformer> dots;
    // The performers' records of the set in the subset and out of it.
    std::unique_ptr<SetDataRecord> inSubset;
    std::unique_ptr<SetDataRecord> outOfSubset;
};
