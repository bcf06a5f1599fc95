#include "tools/performers/ToolOrdering.h"

#include "tools/performers/ToolOPanel.h"

ToolPanel* ToolOrdering::CreateToolPanel(wxWindow* parent)
{
    auto* created = new ToolOPanel(parent);
    SetPanel(created);
    created->SetTool(this);
    return created;
}

void ToolOrdering::UpdateToolDisplay()
{
    if (auto* oPanel = dynamic_cast<ToolOPanel*>(panel))
        oPanel->UpdateToolDisplay();
}
