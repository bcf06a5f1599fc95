#include "tools/performers/ToolGroups.h"

#include "platform/NotBuiltYet.h"

void ToolGroups::AddPickedGroup(int, const unsigned*)
{
    NOT_BUILT_YET_VOID("ToolGroups::AddPickedGroup");
}

void ToolGroups::SetGroupHover(int)
{
    NOT_BUILT_YET_VOID("ToolGroups::SetGroupHover");
}
