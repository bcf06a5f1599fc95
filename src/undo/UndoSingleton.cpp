#include "undo/UndoSingleton.h"

#include "platform/NotBuiltYet.h"

UndoSingleton* UndoSingleton::Instance()
{
    NOT_BUILT_YET("UndoSingleton::Instance");
}

void UndoSingleton::AddUndo(UndoAction*)
{
    NOT_BUILT_YET_VOID("UndoSingleton::AddUndo");
}
