// Performers taken out of a subset (or given it by a path tool). A flag action: removed says that
// the performers are out of the subset now, so the next HandleUndo gives it back with their dots.
// Either way what the step changed in their records of the set comes back as the other side of the
// step had it (merging two paths and splitting them again does not give back the parts as they
// were), and what the user changed there since stays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "undo/UndoAction.h"

class PerformerGroup;
class SetRecordChange;
class UAMovePerformer;

class UARemoveFromSubset : public UndoAction
{
public:
    // Made before the step.
    UARemoveFromSubset(int set, int subset, PerformerGroup* group, bool removed);
    ~UARemoveFromSubset() override;
    void HandleUndo() override;
    // After the step.
    void StepDone() override;

private:
    std::vector<std::string> names;
    bool removed;
    int set;
    int subset;
    std::unique_ptr<UAMovePerformer> dots;
    // What the step changed in the performers' records of the set.
    std::unique_ptr<SetRecordChange> records;
};
