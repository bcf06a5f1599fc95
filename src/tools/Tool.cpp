#include "tools/Tool.h"

#include "platform/NotBuiltYet.h"

Tool::~Tool() = default;

void Tool::UpdateToolDisplay()
{
    NOT_BUILT_YET_VOID("Tool::UpdateToolDisplay");
}

bool Tool::LeftMouseDown(const VECTOR3&)
{
    NOT_BUILT_YET("Tool::LeftMouseDown");
}

void Tool::OnMouseUp(const VECTOR3&)
{
    NOT_BUILT_YET_VOID("Tool::OnMouseUp");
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

bool Tool::Undo()
{
    NOT_BUILT_YET("Tool::Undo");
}

bool Tool::Redo()
{
    NOT_BUILT_YET("Tool::Redo");
}
