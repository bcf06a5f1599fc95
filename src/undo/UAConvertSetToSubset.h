// A set merged into the one before it as its subsets, or a subset split off as a set of its own.
// split-next says which way the next HandleUndo goes; each call flips it.
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class PerformerGroup;

class UAConvertSetToSubset : public UndoAction
{
public:
    // Takes the group over (it may be null): the performers that the merged subset holds.
    UAConvertSetToSubset(int set, int subset, bool splitNext, bool isHalt, PerformerGroup* group);
    ~UAConvertSetToSubset() override;
    void HandleUndo() override;

private:
    int set;
    int subset;
    bool splitNext;
    bool isHalt;
    std::unique_ptr<PerformerGroup> group;
    // Milliseconds; -1 while not known.
    int setTime = -1;
};
