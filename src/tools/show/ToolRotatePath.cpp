#include "tools/show/ToolRotatePath.h"

#include "platform/NotBuiltYet.h"

void ToolRotatePath::SetPerformers(PerformerGroup*)
{
    NOT_BUILT_YET_VOID("ToolRotatePath::SetPerformers");
}
