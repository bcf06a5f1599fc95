#include "tools/performers/ToolNewPerformer.h"

#include "tools/performers/ToolNPPanel.h"

ToolPanel* ToolNewPerformer::CreateToolPanel(wxWindow* parent)
{
    auto* created = new ToolNPPanel(parent);
    SetPanel(created);
    created->SetTool(this);
    return created;
}

void ToolNewPerformer::UpdateToolDisplay()
{
    if (auto* npPanel = dynamic_cast<ToolNPPanel*>(panel))
        npPanel->UpdateToolDisplay();
}
