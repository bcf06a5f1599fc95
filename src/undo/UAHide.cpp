#include "undo/UAHide.h"

#include "platform/NotBuiltYet.h"

UAHide::UAHide(PerformerGroup*, bool)
{
    NOT_BUILT_YET_VOID("UAHide::UAHide");
}

void UAHide::Undo()
{
    NOT_BUILT_YET_VOID("UAHide::Undo");
}

void UAHide::Redo()
{
    NOT_BUILT_YET_VOID("UAHide::Redo");
}
