#include "tools/editors/ToolCanvasEditor.h"

#include "foundation/ViewModeIds.h"
#include "tools/host/ToolHost.h"
#include "tools/editors/ToolCEPanel.h"

namespace toolcanvaseditor
{
constexpr int k2DView = zeq::view_id::k2D;
constexpr int kEditor2DView = zeq::view_id::kCanvasEditor2D;
} // namespace toolcanvaseditor

ToolCanvasEditor::ToolCanvasEditor() : Tool(false) {}

ToolCanvasEditor::~ToolCanvasEditor()
{
    // A panel still held means the main window is being torn down around it: nothing to restore.
    ToolHost* frame = ToolHost::Get();
    if (GetPanel() != nullptr || frame == nullptr)
        return;
    frame->SetViewToggle(toolcanvaseditor::k2DView);
    if (MainPane* main = frame->GetPanelMain())
        main->SetViewMode(toolcanvaseditor::k2DView);
}

ToolPanel* ToolCanvasEditor::CreateToolPanel(wxWindow* parent)
{
    auto* editorPanel = AdoptPanel(new ToolCEPanel(parent), this);
    if (ToolHost* frame = ToolHost::Get())
        frame->SetViewMode(toolcanvaseditor::kEditor2DView, false);
    return editorPanel;
}
