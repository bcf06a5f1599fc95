// A tool panel that knows its tool by the tool's own type: SetTool keeps the typed pointer for
// the panel's handlers and hands the tool to the tool-panel base as well.
#pragma once

#include "widgets/ToolPanel.h"

template <class OwnerTool>
class ToolPanelOf : public ToolPanel
{
public:
    using ToolPanel::ToolPanel;

    void SetTool(OwnerTool* owner)
    {
        tool = owner;
        ToolPanel::SetTool(owner);
    }

protected:
    OwnerTool* tool = nullptr;
};
