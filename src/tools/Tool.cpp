#include "tools/Tool.h"

#include "platform/NotBuiltYet.h"

Tool::~Tool() = default;

void Tool::UpdateToolDisplay()
{
    NOT_BUILT_YET_VOID("Tool::UpdateToolDisplay");
}

bool Tool::HasOwnUndoList() const
{
    NOT_BUILT_YET("Tool::HasOwnUndoList");
}

bool Tool::CanUndo() const
{
    NOT_BUILT_YET("Tool::CanUndo");
}

bool Tool::CanRedo() const
{
    NOT_BUILT_YET("Tool::CanRedo");
}
