#include "undo/UAMovePerformer.h"

#include "platform/NotBuiltYet.h"

UAMovePerformer::UAMovePerformer(int, int, PerformerGroup*)
{
    NOT_BUILT_YET_VOID("UAMovePerformer::UAMovePerformer");
}

void UAMovePerformer::Undo()
{
    NOT_BUILT_YET_VOID("UAMovePerformer::Undo");
}

void UAMovePerformer::Redo()
{
    NOT_BUILT_YET_VOID("UAMovePerformer::Redo");
}
