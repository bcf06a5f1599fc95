// An edit of the flag editor (an image load, the overlay, a colour, the scale or the alpha): a swap
// of the flag's recorded state. The flag is held weakly: once it is deleted, undo and redo do
// nothing.
#pragma once

#include <wx/weakref.h>

#include "models/Flag.h"
#include "models/FlagInfo.h"
#include "undo/UndoAction.h"

class UAFlagChange : public UndoAction
{
public:
    explicit UAFlagChange(Flag* flag);
    void HandleUndo() override;

private:
    wxWeakRef<Flag> flag;
    FlagInfo info;
};
