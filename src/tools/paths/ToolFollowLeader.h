// The follow-the-leader path tool: the selected performers follow the path of the first of them.
#pragma once

#include "tools/Tool.h"

class PerformerGroup;

class ToolFollowLeader : public Tool
{
public:
    // Starts a new follow path for the performers of the group.
    void CreateNewPath(PerformerGroup* group);
};
