// Performers taken out of a subset (or given it by a path tool). A flag action: removed says that
// the performers are out of the subset now, so the next HandleUndo gives it back with their dots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "undo/UndoAction.h"

class PerformerGroup;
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
};
