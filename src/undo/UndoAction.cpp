#include "undo/UndoAction.h"

#include "platform/NotBuiltYet.h"

void UndoAction::Undo()
{
    NOT_BUILT_YET_VOID("UndoAction::Undo");
}

void UndoAction::Redo()
{
    NOT_BUILT_YET_VOID("UndoAction::Redo");
}
