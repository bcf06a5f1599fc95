/*
 * Builds the render panel, attaches it to this tool and refreshes its display.
 */
#include "tools/show/ToolRender.h"

#include "tools/show/ToolRenderPanel.h"

ToolPanel* ToolRender::CreateToolPanel(wxWindow* parent)
{
    auto* created = AdoptPanel(new ToolRenderPanel(parent), this);
    UpdateToolDisplay();
    return created;
}
