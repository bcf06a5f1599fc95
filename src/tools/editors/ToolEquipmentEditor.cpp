/*
 * Ties the preview camera and the equipment panel to the tool's lifetime. Adopt stores the panel,
 * pushes the current view and lets the panel set up its own; the destructor undoes this only if
 * _viewSaved says a view was pushed. Draw takes the boards and the figure from the panel, with the
 * preview room painted between them.
 */
#include "tools/editors/ToolEquipmentEditor.h"

#include <GL/gl.h>

#include "models/props/Prop.h"
#include "tools/editors/ToolEquipmentPanel.h"
#include "view/Camera.h"
#include "view/Gui.h"

namespace toolequipmenteditor
{
constexpr int kRenderMode = 0x1C00;  // GL_RENDER
constexpr int kLowerBody = 913;
constexpr int kUpperBody = 912;
constexpr int kBothHalves = 15;
constexpr double kFrameStep = 0.001;
} // namespace toolequipmenteditor

ToolEquipmentEditor::ToolEquipmentEditor() : Tool(false), _gui(GetGui()) {}

ToolEquipmentEditor::~ToolEquipmentEditor()
{
    if (!_viewSaved)
        return;
    Camera* camera = _gui->GetCamera();
    camera->SetViewTypeLocked(false);
    camera->PopView();
}

ToolPanel* ToolEquipmentEditor::Adopt(ToolEquipmentPanel* panel)
{
    panel->SetTool(this);
    SetPanel(panel);
    // The push has to come before SetupPreviewCamera, which changes the view type, zoom limit and
    // position; pushed later, the preview itself would be what the destructor brings back.
    _gui->GetCamera()->PushView();
    _viewSaved = true;
    panel->SetupPreviewCamera();
    return panel;
}

ToolEquipmentPanel* ToolEquipmentEditor::EquipmentPanel() const
{
    return static_cast<ToolEquipmentPanel*>(GetPanel());
}

void ToolEquipmentEditor::Draw(int glRenderMode)
{
    using namespace toolequipmenteditor;
    ToolEquipmentPanel* panel = EquipmentPanel();
    if (glRenderMode != kRenderMode || panel == nullptr)
        return;
    if (Prop* banner = panel->GetPreviewBanner())
    {
        glPushMatrix();
        glTranslatef(0.5f, 0.5f, -0.3f);
        glRotatef(-45.0f, 0.0f, 0.0f, 1.0f);
        banner->DrawGL(glRenderMode, false, nullptr, 1.0f);
        // The view lives on the projection matrix: the identity is the world origin.
        glLoadIdentity();
        glTranslatef(-0.5f, 0.5f, -0.3f);
        glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
        banner->DrawGL(glRenderMode, false, nullptr, 1.0f);
        // This pop also undoes the glLoadIdentity above, so the room and the figure start from the
        // caller's matrix again.
        glPopMatrix();
    }
    BeforeFigure();
    _gui->DrawPreviewRoom(glRenderMode);
    if (panel->GetPreviewModelInstance() >= 0)
    {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, -0.3f);
        _gui->SetCurrentModel(panel->GetFigure(), panel->GetPreviewModelInstance());
        for (int part : {kLowerBody, kUpperBody})
        {
            glPushMatrix();
            _gui->RenderCurrentModel(part);
            glPopMatrix();
        }
        glPopMatrix();
    }
    AfterFigure();
    _gui->UpdateModelAnimation(kFrameStep, kBothHalves);
}
