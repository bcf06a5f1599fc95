// A subset's properties (text boxes, arrows, focus, counts, marks, notes, forms, groups). A swap:
// each HandleUndo exchanges the stored deep copy with the live subset.
#pragma once

#include <memory>
#include <vector>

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
    // Whether each stored form, while it was live, told its performers when it went: copies never
    // do, so a form put back live takes its flag from here.
    std::vector<bool> storedNotifies;
    int set;
    int subsetIndex;
};
