// The ordering tool (id 809): shows the order of the selection (the member order of the selection
// group) and changes it by moving, removing, sorting, reversing, A-B interleaving and rotating.
// Only the order changes; nothing is recorded for undo.
#pragma once

#include "tools/Tool.h"

class ToolOrdering : public Tool
{
public:
    static constexpr int kToolId = 809;

    ToolOrdering() : Tool(false) {}
    ~ToolOrdering() override = default;
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
};
