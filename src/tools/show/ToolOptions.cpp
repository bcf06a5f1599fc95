#include "tools/show/ToolOptions.h"

#include "tools/show/ToolOpPanel.h"

ToolPanel* ToolOptions::CreateToolPanel(wxWindow* parent)
{
    auto* created = new ToolOpPanel(parent);
    SetPanel(created);
    created->SetTool(this);
    return created;
}
