// A subset created at a count or deleted. A flag action: subset-present says that the subset is
// there now, so the next HandleUndo deletes it (putting back the paths recorded before the split);
// otherwise it makes the subset again at the count with its properties and dots, and gives every
// performer back its data of the set as it was before the subset went (the subset's entry and
// path, the membership of performers that lacked it, the numbers of the subsets after it).
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class SetDataRecord;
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
    std::unique_ptr<SetDataRecord> setData;
    int set;
    int subset;
    int startCount;
    bool subsetPresent;
};
