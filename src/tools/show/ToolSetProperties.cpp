#include "tools/show/ToolSetProperties.h"

#include "tools/show/ToolSPPanel.h"

ToolPanel* ToolSetProperties::CreateToolPanel(wxWindow* parent)
{
    auto* created = new ToolSPPanel(parent);
    SetPanel(created);
    created->SetTool(this);
    return created;
}
