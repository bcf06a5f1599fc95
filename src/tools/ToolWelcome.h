// The resting tool: active whenever no other tool is. It has no interaction of its own; its panel
// only fills the side pane with the panel background. The registry creates it once and keeps it in
// its own pane "Welcome".
#pragma once

#include "tools/Tool.h"

class ToolWelcome : public Tool
{
public:
    ToolWelcome();
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
};
