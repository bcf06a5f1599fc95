// The Canvas Editor tool (805): it docks the canvas editor panel and shows the field in the
// editor's 2-D view (703) while it is open; closing it returns the view and its toggle to 2-D
// (702). It draws nothing on the field and takes no clicks; undo, redo and the display refresh
// reach the panel through the tool's defaults.
#pragma once

#include "tools/Tool.h"

class ToolCanvasEditor : public Tool
{
public:
    static constexpr int kToolId = 805;

    ToolCanvasEditor();
    // Back to the 2-D view once the panel has closed (not while the main window goes).
    ~ToolCanvasEditor() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;
};
