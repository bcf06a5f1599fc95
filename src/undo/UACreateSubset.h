// A subset created at a count or deleted. A flag action: subset-present says that the subset is
// there now, so the next HandleUndo deletes it (putting back the paths recorded before the split);
// otherwise it makes the subset again at the count with its properties and dots.
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class UAChangePath;
class UAMovePerformer;
class UASubsetChange;

class UACreateSubset : public UndoAction
{
public:
    UACreateSubset(int set, int subset, int startCount, bool subsetPresent);
    ~UACreateSubset() override;
    void HandleUndo() override;

private:
    void prv_RecordSubset();

    std::unique_ptr<UAChangePath> pathAction;
    std::unique_ptr<UAMovePerformer> dotsAction;
    std::unique_ptr<UASubsetChange> subsetAction;
    int set;
    int subset;
    int startCount;
    bool subsetPresent;
};
