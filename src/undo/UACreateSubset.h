// A subset created at a count or deleted. A flag action: subset-present says that the subset is
// there now, so the next HandleUndo deletes it (putting back the paths recorded before the split);
// otherwise it makes the subset again at its first count with its properties and dots. Either way
// what the step changed in every performer's data of the set comes back as the other side had it
// (the subset's entry and path, the membership of performers that lacked it, the numbers of the
// subsets after it), and what the user changed there since stays.
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class GroupNamesRecord;
class SetRecordChange;
class UAChangePath;
class UAMovePerformer;
class UASubsetChange;

class UACreateSubset : public UndoAction
{
public:
    // Made before the step; startCount is the subset's first count. Without records the caller
    // keeps the performers' records of the set itself (a step of which the subset is one part).
    UACreateSubset(int set, int subset, int startCount, bool subsetPresent, bool records = true);
    ~UACreateSubset() override;
    void HandleUndo() override;
    // After the step.
    void StepDone() override;

private:
    void prv_RecordSubset();

    std::unique_ptr<UAChangePath> pathAction;
    std::unique_ptr<UAMovePerformer> dotsAction;
    std::unique_ptr<UASubsetChange> subsetAction;
    std::unique_ptr<SetRecordChange> setData;
    // The subset's groups go with it and come back after the performers' other group names.
    std::unique_ptr<GroupNamesRecord> groupNames;
    int set;
    int subset;
    int startCount;
    bool subsetPresent;
};
