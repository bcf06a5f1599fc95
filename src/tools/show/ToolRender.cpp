#include "tools/show/ToolRender.h"

#include "tools/show/ToolRenderPanel.h"

ToolPanel* ToolRender::CreateToolPanel(wxWindow* parent)
{
    auto* created = new ToolRenderPanel(parent);
    SetPanel(created);
    created->SetTool(this);
    UpdateToolDisplay();
    return created;
}
