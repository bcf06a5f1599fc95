// The rotate-path tool: turns the selected performers about a centre on their way to the set.
#pragma once

#include "tools/Tool.h"

class PerformerGroup;

class ToolRotatePath : public Tool
{
public:
    // The performers whose paths the tool rotates.
    void SetPerformers(PerformerGroup* group);
};
