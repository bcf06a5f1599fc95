// The options tool (860): the program's persistent switches (auto scroll, sending logs, asking to
// send logs, the operative status).
#pragma once

#include "tools/Tool.h"

class ToolOptions : public Tool
{
public:
    static constexpr int kToolId = 860;

    ToolOptions() : Tool(false) {}

    ToolPanel* CreateToolPanel(wxWindow* parent) override;
};
