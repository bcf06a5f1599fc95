// A subset's properties (text boxes, arrows, focus, counts, marks, notes, forms, groups). A swap:
// each HandleUndo exchanges the stored deep copy with the live subset.
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class Subset;

class UASubsetChange : public UndoAction
{
public:
    UASubsetChange(const Subset* subset, int set, int subsetIndex);
    ~UASubsetChange() override;
    void HandleUndo() override;

    const Subset* GetStoredSubset() const { return stored.get(); }

private:
    std::unique_ptr<Subset> stored;
    int set;
    int subsetIndex;
};
