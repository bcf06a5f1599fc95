// The options tool (860): the program's persistent switches (auto scroll, sending logs, asking to
// send logs, the operative status).
#pragma once

#include "tools/PanelTool.h"
#include "tools/show/ToolOpPanel.h"

class ToolOptions : public PanelTool<ToolOpPanel>
{
public:
    static constexpr int kToolId = 860;
};
