// The render-to-video tool (99): prepares the field view for capturing the show (range, fixed
// capture size, view point, output name and folder). No video is produced: "Render" is inert.
#pragma once

#include "tools/PanelTool.h"
#include "tools/show/ToolRenderPanel.h"

class ToolRender : public PanelTool<ToolRenderPanel, true>
{
public:
    static constexpr int kToolId = 99;
};
