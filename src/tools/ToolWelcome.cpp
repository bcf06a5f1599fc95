/*
 * Creates a plain panel and registers it with the Tool base.
 */
#include "tools/ToolWelcome.h"

#include "tools/ToolWPanel.h"

ToolWelcome::ToolWelcome() : Tool(false) {}

ToolPanel* ToolWelcome::CreateToolPanel(wxWindow* parent)
{
    auto* panel = new ToolWPanel(parent);
    SetPanel(panel);
    return panel;
}
