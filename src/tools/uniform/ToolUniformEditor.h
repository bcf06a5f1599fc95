// The Uniform Editor tool (850): while it is open the field view shows the model preview (704,
// locked) with the panel's figure in its uniform between two logo banners in the preview room,
// each region's overlay colour applied for the time of the draw only. Opening saves the camera,
// closing restores it. Undo, redo and the display refresh reach the panel through the tool's
// defaults.
#pragma once

#include "tools/Tool.h"

class Gui;
class ToolUEPanel;

class ToolUniformEditor : public Tool
{
public:
    static constexpr int kToolId = 850;

    ToolUniformEditor();
    // Unlocks the view type and restores the camera saved when the panel was made.
    ~ToolUniformEditor() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    void Draw(int glRenderMode) override;
    void UpdateToolDisplay() override;

    ToolUEPanel* GetUEPanel() const { return _panel; }

private:
    Gui* _gui = nullptr;
    ToolUEPanel* _panel = nullptr;
    bool _cameraSaved = false;
};
