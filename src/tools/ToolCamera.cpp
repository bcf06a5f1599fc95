/*
 * Connects the camera panel to the tool registry, keeping a second pointer to the panel by its own
 * type.
 */
#include "tools/ToolCamera.h"

#include "tools/ToolCPanel.h"

ToolCamera::ToolCamera() : Tool(false) {}

ToolPanel* ToolCamera::CreateToolPanel(wxWindow* parent)
{
    cameraPanel = AdoptPanel(new ToolCPanel(parent), this);
    return cameraPanel;
}

void ToolCamera::UpdateToolDisplay()
{
    // ClosePanel clears only the base class's pointer, so GetPanel must be tested too; cameraPanel
    // alone could still point to a closed panel.
    if (GetPanel() != nullptr && cameraPanel != nullptr)
        cameraPanel->UpdateToolDisplay();
}
