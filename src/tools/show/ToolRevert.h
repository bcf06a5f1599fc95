// The revert tool (822): sends the selected performers back to the positions they held at another
// subset, the target. The stretch from the target to the current subset is shown as the
// timeline's playback range, whose end is locked to the current location while the tool is open.
#pragma once

#include "tools/PanelTool.h"
#include "tools/show/ToolRPanel.h"

class ToolRevert : public PanelTool<ToolRPanel, true>
{
public:
    static constexpr int kToolId = 822;
};
