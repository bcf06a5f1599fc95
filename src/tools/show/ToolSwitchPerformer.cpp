#include "tools/show/ToolSwitchPerformer.h"

#include "platform/NotBuiltYet.h"

void ToolSwitchPerformer::SetPerformers(PerformerGroup*)
{
    NOT_BUILT_YET_VOID("ToolSwitchPerformer::SetPerformers");
}
