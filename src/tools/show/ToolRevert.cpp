/*
 * Builds the revert panel, attaches it to this tool and refreshes its display.
 */
#include "tools/show/ToolRevert.h"

#include "tools/show/ToolRPanel.h"

ToolPanel* ToolRevert::CreateToolPanel(wxWindow* parent)
{
    auto* created = AdoptPanel(new ToolRPanel(parent), this);
    UpdateToolDisplay();
    return created;
}
