/*
 * Builds the options panel and ties it to this tool through AdoptPanel.
 */
#include "tools/show/ToolOptions.h"

#include "tools/show/ToolOpPanel.h"

ToolPanel* ToolOptions::CreateToolPanel(wxWindow* parent)
{
    return AdoptPanel(new ToolOpPanel(parent), this);
}
