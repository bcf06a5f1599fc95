// The render-to-video tool (99): prepares the field view for capturing the show (range, fixed
// capture size, view point, output name and folder). No video is produced: "Render" is inert.
#pragma once

#include "tools/Tool.h"

class ToolRender : public Tool
{
public:
    static constexpr int kToolId = 99;

    ToolRender() : Tool(false) {}

    ToolPanel* CreateToolPanel(wxWindow* parent) override;
};
