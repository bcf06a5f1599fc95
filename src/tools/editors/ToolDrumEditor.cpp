/*
 * Creates the drum-set panel through Adopt and hands it back under its concrete type.
 */
#include "tools/editors/ToolDrumEditor.h"

#include "tools/editors/ToolDEPanel.h"

ToolPanel* ToolDrumEditor::CreateToolPanel(wxWindow* parent)
{
    return Adopt(new ToolDEPanel(parent, this));
}

ToolDEPanel* ToolDrumEditor::GetDrumPanel() const
{
    return static_cast<ToolDEPanel*>(EquipmentPanel());
}
