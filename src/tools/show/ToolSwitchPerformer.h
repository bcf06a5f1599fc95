// The switch-performers tool (824): rotates the drill of the selected performers among themselves
// from the current subset ("From") to a subset the user picks ("Until"). The stretch is shown as
// the timeline's playback range, whose start is locked to the current location while the tool is
// open.
#pragma once

#include "tools/Tool.h"

class PerformerGroup;

class ToolSwitchPerformer : public Tool
{
public:
    static constexpr int kToolId = 824;

    ToolSwitchPerformer();

    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    void Draw(int glRenderMode) override;

    // The frame hands over the selection after opening the tool: the panel shows it.
    void SetPerformers(PerformerGroup* group);
};
