/*
 * Builds the new performers panel and hands it to AdoptPanel.
 */
#include "tools/performers/ToolNewPerformer.h"

#include "tools/performers/ToolNPPanel.h"

ToolPanel* ToolNewPerformer::CreateToolPanel(wxWindow* parent)
{
    return AdoptPanel(new ToolNPPanel(parent), this);
}

