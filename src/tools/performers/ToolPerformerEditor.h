// The performer editor (id 825): edits the properties of the selected performers, the name and
// label of one shown performer at a time and the equipment, chair, ability, base uniform, marker
// and colour of the whole selection. A white diamond marks the shown performer on the field.
#pragma once

#include "tools/Tool.h"

class Performer;

class ToolPerformerEditor : public Tool
{
public:
    static constexpr int kToolId = 825;

    ToolPerformerEditor() : Tool(false) {}
    ~ToolPerformerEditor() override = default;
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    void Draw(int glRenderMode) override;

    // The white diamond that marks one performer on the field (also the label tool's held one).
    static void DrawDiamondAt(const Performer& performer);
};
