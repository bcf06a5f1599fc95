#include "tools/show/ToolRevert.h"

#include "tools/show/ToolRPanel.h"

ToolPanel* ToolRevert::CreateToolPanel(wxWindow* parent)
{
    auto* created = new ToolRPanel(parent);
    SetPanel(created);
    created->SetTool(this);
    UpdateToolDisplay();
    return created;
}
