/*
 * Builds the ordering panel and hands it to AdoptPanel.
 */
#include "tools/performers/ToolOrdering.h"

#include "tools/performers/ToolOPanel.h"

ToolPanel* ToolOrdering::CreateToolPanel(wxWindow* parent)
{
    return AdoptPanel(new ToolOPanel(parent), this);
}

