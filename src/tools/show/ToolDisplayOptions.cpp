#include "tools/show/ToolDisplayOptions.h"

#include "tools/show/ToolDOPanel.h"

ToolPanel* ToolDisplayOptions::CreateToolPanel(wxWindow* parent)
{
    auto* created = new ToolDOPanel(parent);
    SetPanel(created);
    created->SetTool(this);
    return created;
}
