// The set-properties tool (804): edits the current set and subset (rehearsal mark, measures, halt,
// counts, tempo, set or subset, focuses, notes) and the production's starting rehearsal letter,
// steps through the drill subset by subset and offers the frame's Delete Set.
#pragma once

#include "tools/PanelTool.h"
#include "tools/show/ToolSPPanel.h"

class ToolSetProperties : public PanelTool<ToolSPPanel>
{
public:
    static constexpr int kToolId = 804;
};
