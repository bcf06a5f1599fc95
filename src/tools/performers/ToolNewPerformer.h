// The new performers tool (id 311): performers enter the drill here, a chosen number of one
// equipment type at a time or a whole roster from an ensemble file, each batch (each instrument
// section of a roster) as a new row of the bull pen in set 1. Nothing of it is undoable.
#pragma once

#include "tools/Tool.h"

class ToolNPPanel;

class ToolNewPerformer : public Tool
{
public:
    static constexpr int kToolId = 311;

    ToolNewPerformer() : Tool(false) {}
    ~ToolNewPerformer() override = default;
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
};
