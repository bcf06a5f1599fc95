#include "tools/paths/ToolFollowLeader.h"

#include "platform/NotBuiltYet.h"

void ToolFollowLeader::CreateNewPath(PerformerGroup*)
{
    NOT_BUILT_YET_VOID("ToolFollowLeader::CreateNewPath");
}
