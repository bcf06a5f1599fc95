// The Print Mode tool (700): the default tool of the print-layout view. Its panel sets how the
// field sits on the current page, copies that page view, shows the print range chosen with the
// timeline's range sliders and prints, previews or saves it as PDF, opens the Text Boxes, Arrows
// and Dot Sheets tools, and sets the print colours and the field's outline.
#pragma once

#include "tools/Tool.h"

class ToolPMPanel;

class ToolPrintMode : public Tool
{
public:
    static constexpr int kToolId = 700;

    // keepRange: opened as the default tool of the print layout; the playback range stays as the
    // user chose it. Otherwise the range becomes the whole drill.
    explicit ToolPrintMode(bool keepRange);
    ~ToolPrintMode() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    void Draw(int glRenderMode) override;
    bool LeftMouseDown(const VECTOR3& point) override;
    void OnMouseMotion(const VECTOR3& point) override;
    void OnMouseUp(const VECTOR3& point) override;
};
