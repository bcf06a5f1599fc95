// A set put in front of the first one. A flag action: prepended says that the set is there now.
#pragma once

#include "undo/UndoAction.h"

class UAPrependSet : public UndoAction
{
public:
    UAPrependSet() = default;
    void HandleUndo() override;

private:
    bool prepended = true;
};
