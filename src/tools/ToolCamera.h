// The camera tool: places the field view's camera at built-in and user-defined views and chooses a
// performer for the 3D camera to follow. The tool takes no clicks and draws nothing; its panel
// (ToolCPanel) does the work.
#pragma once

#include "tools/Tool.h"

class ToolCPanel;

class ToolCamera : public Tool
{
public:
    ToolCamera();
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    void UpdateToolDisplay() override;

private:
    ToolCPanel* cameraPanel = nullptr;
};
