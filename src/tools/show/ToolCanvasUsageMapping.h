// The canvas-usage tool (839): while it is active the field view also draws, as translucent white
// lines, the paths the performers have travelled from the first set up to the current location;
// at the first subset of set 1 that is the whole drill's paths. It changes nothing in the drill;
// its panel holds only a section header.
#pragma once

#include "tools/Tool.h"

class DrillSetListSingleton;
class PerformerListSingleton;

class ToolCanvasUsageMapping : public Tool
{
public:
    static constexpr int kToolId = 839;

    ToolCanvasUsageMapping();

    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    // The overlay, in the render pass only: every subset before the current one draws the paths
    // of its performers' set. The paths keep their own colours afterwards.
    void Draw(int glRenderMode) override;

private:
    DrillSetListSingleton* setList;
    PerformerListSingleton* performerList;
};
