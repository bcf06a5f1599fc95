/*
 * Creates the tool's panel and passes it to AdoptPanel, paired with this tool.
 */
#include "tools/show/ToolSetProperties.h"

#include "tools/show/ToolSPPanel.h"

ToolPanel* ToolSetProperties::CreateToolPanel(wxWindow* parent)
{
    return AdoptPanel(new ToolSPPanel(parent), this);
}
