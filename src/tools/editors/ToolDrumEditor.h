// The Drum Editor tool (852): it docks the drum-set editor's panel and draws its preview, a
// musician carrying a drum of the working drum set between two banner boards.
#pragma once

#include "tools/editors/ToolEquipmentEditor.h"

class ToolDEPanel;

class ToolDrumEditor : public ToolEquipmentEditor
{
public:
    static constexpr int kToolId = 852;

    ToolDrumEditor() = default;
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    ToolDEPanel* GetDrumPanel() const;
};
