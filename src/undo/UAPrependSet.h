// A set put in front of the first one. A flag action: prepended says that the set is there now.
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class SetStartRecord;

class UAPrependSet : public UndoAction
{
public:
    // Built before the set is put in front.
    UAPrependSet();
    ~UAPrependSet() override;
    void HandleUndo() override;

private:
    bool prepended = true;
    // How every set starts (the performers' starting states, tempos, set times) without the
    // prepended set and with it.
    std::unique_ptr<SetStartRecord> withoutSet;
    std::unique_ptr<SetStartRecord> withSet;
};
