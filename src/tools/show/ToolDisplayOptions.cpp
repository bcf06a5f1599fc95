#include "tools/show/ToolDisplayOptions.h"

#include "tools/show/ToolDOPanel.h"

ToolPanel* ToolDisplayOptions::CreateToolPanel(wxWindow* parent)
{
    return AdoptPanel(new ToolDOPanel(parent), this);
}
