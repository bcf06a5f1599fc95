#include "tools/editors/ToolCanvasEditor.h"

#include "frame/DrillFrame.h"
#include "frame/ToggleToolbar.h"
#include "frame/PanelMain.h"
#include "tools/editors/ToolCEPanel.h"

namespace toolcanvaseditor
{
constexpr int k2DView = 702;
constexpr int kEditor2DView = 703;
} // namespace toolcanvaseditor

ToolCanvasEditor::ToolCanvasEditor() : Tool(false) {}

ToolCanvasEditor::~ToolCanvasEditor()
{
    // A panel still held means the main window is being torn down around it: nothing to restore.
    DrillFrame* frame = DrillFrame::GetFrame();
    if (GetPanel() != nullptr || frame == nullptr)
        return;
    if (ToggleToolbar* toggles = frame->GetToggleToolbar())
        toggles->SetViewToggle(toolcanvaseditor::k2DView);
    if (PanelMain* main = frame->GetPanelMain())
        main->SetViewMode(toolcanvaseditor::k2DView);
}

ToolPanel* ToolCanvasEditor::CreateToolPanel(wxWindow* parent)
{
    auto* editorPanel = new ToolCEPanel(parent);
    editorPanel->SetTool(this);
    SetPanel(editorPanel);
    if (DrillFrame* frame = DrillFrame::GetFrame())
        frame->SetViewMode(toolcanvaseditor::kEditor2DView, false);
    return editorPanel;
}
