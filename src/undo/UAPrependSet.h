// A set put in front of the first one. A flag action: prepended says that the set is there now.
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class SetStructureRecord;

class UAPrependSet : public UndoAction
{
public:
    // Built before the set is put in front.
    UAPrependSet();
    ~UAPrependSet() override;
    void HandleUndo() override;
    // After the set was put in front.
    void StepDone() override;

private:
    bool prepended = true;
    // The set current before the command moved to set 1, where undo goes back to.
    int currentBefore = 1;
    // What putting the set in front changed: the records of the first sets, whose count-0 events
    // and bull-pen rows move to the new first set and back, and how every set starts.
    std::unique_ptr<SetStructureRecord> structure;
};
