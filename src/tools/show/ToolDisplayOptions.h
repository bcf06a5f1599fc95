// The display-options tool (861): what the field view draws, for the whole program and for the 2D
// and 3D views apart. It edits the program settings in memory: no undo, no save.
#pragma once

#include "tools/PanelTool.h"
#include "tools/show/ToolDOPanel.h"

class ToolDisplayOptions : public PanelTool<ToolDOPanel>
{
public:
    static constexpr int kToolId = 861;
};
