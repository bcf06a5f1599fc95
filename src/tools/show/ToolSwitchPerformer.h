// The switch-performers tool: exchanges the places of the selected performers.
#pragma once

#include "tools/Tool.h"

class PerformerGroup;

class ToolSwitchPerformer : public Tool
{
public:
    // The performers whose places the tool switches.
    void SetPerformers(PerformerGroup* group);
};
