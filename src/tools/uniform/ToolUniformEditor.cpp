/*
 * Shows the panel's figure in its uniform while the tool holds a panel. CreateToolPanel pushes the
 * camera's view before the panel sets up its preview, and the destructor pops it, with
 * _cameraSaved keeping the two paired. Draw takes the model, uniform and logo afresh from the
 * panel on each call, and lends region colours to shared materials only between saving and
 * restoring them.
 */
#include "tools/uniform/ToolUniformEditor.h"

#include <vector>

#include <GL/gl.h>
#include <cal3d/cal3d.h>

#include "tools/host/ToolHost.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "models/props/Prop.h"
#include "tools/uniform/ToolUEPanel.h"
#include "view/Camera.h"
#include "view/Gui.h"

namespace tooluniformeditor
{
constexpr int kRender = 0x1C00;

// A material given a region's overlay for one draw, with the colours it had.
struct Overlaid
{
    CalCoreMaterial* material;
    CalCoreMaterial::Color ambient, diffuse, specular;
};
} // namespace tooluniformeditor

ToolUniformEditor::ToolUniformEditor() : Tool(false), _gui(GetGui()) {}

ToolUniformEditor::~ToolUniformEditor()
{
    // A panel still held means the main window is being torn down around it: nothing to restore.
    if (!_cameraSaved || GetPanel() != nullptr || ToolHost::Get() == nullptr)
        return;
    if (Camera* camera = _gui->GetCamera())
    {
        camera->SetViewTypeLocked(false);
        camera->PopView();
    }
    if (ToolHost* frame = ToolHost::Get())
        frame->RefreshDrillView();
}

ToolPanel* ToolUniformEditor::CreateToolPanel(wxWindow* parent)
{
    _panel = new ToolUEPanel(parent);
    SetPanel(_panel);
    _panel->SetOwnerTool(this);
    if (Camera* camera = _gui->GetCamera())
    {
        camera->PushView();
        _cameraSaved = true;
    }
    _panel->SetupPreviewCamera();
    if (ToolHost* frame = ToolHost::Get())
        frame->RefreshDrillView();
    return _panel;
}

void ToolUniformEditor::UpdateToolDisplay()
{
    // _panel keeps its pointer once set, so GetPanel() is what tells whether the panel is still
    // held.
    if (_panel != nullptr && GetPanel() != nullptr)
        _panel->UpdateToolDisplay();
}

void ToolUniformEditor::Draw(int glRenderMode)
{
    using namespace tooluniformeditor;
    if (glRenderMode != kRender || _panel == nullptr || GetPanel() == nullptr)
        return;
    // The parts list below belongs to whichever model is current, so the model is selected first.
    _gui->SetCurrentModel(_panel->GetModelName(), _panel->GetPreviewInstance());
    auto* parts = _gui->GetModelControl()->GetCurrentModelParts();
    _gui->DrawPreviewRoom(glRenderMode);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (Prop* logo = _panel->GetLogoProp())
    {
        glTranslatef(0.5f, 0.5f, -0.3f);
        glRotatef(-45.0f, 0.0f, 0.0f, 1.0f);
        logo->DrawGL(glRenderMode, false, nullptr, 1.0f);
        // Drops the first banner's shift and turn, so the second's are not added to them.
        glLoadIdentity();
        glTranslatef(-0.5f, 0.5f, -0.3f);
        glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
        logo->DrawGL(glRenderMode, false, nullptr, 1.0f);
    }
    glPopMatrix();

    // The overlays go into the shared materials for this draw only.
    std::vector<Overlaid> overlaid;
    Uniform* uniform = _panel->GetUniform();
    if (parts != nullptr && uniform != nullptr)
        for (auto& part : *parts)
        {
            // A textured part gets no overlay, so its material is neither saved nor changed here.
            if (part->textured)
                continue;
            CalCoreMaterial* material = _panel->GetCoreMaterial(part->Id, uniform->GetMaterialId(part->Id));
            if (material == nullptr)
                continue;
            // The colours must be read before SetMaterialColour overwrites them.
            overlaid.push_back(
                {material, material->getAmbientColor(), material->getDiffuseColor(), material->getSpecularColor()});
            ToolUEPanel::SetMaterialColour(material, part->colour);
        }

    // The figure's own model is current for the draw.
    _gui->SetCurrentModel(_panel->GetModelName(), _panel->GetPreviewInstance());
    // Each body half draws inside its own push and pop, so matrix changes made for the lower half
    // do not reach the upper one; both keep the -0.3 shift.
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -0.3f);
    glPushMatrix();
    _gui->RenderCurrentModel(ModelGroup::kLowerBody);
    glPopMatrix();
    glPushMatrix();
    _gui->RenderCurrentModel(ModelGroup::kUpperBody);
    glPopMatrix();
    glPopMatrix();

    // Last first: a material two regions share gets its own colours back.
    for (auto it = overlaid.rbegin(); it != overlaid.rend(); ++it)
    {
        // With two regions on one material, entry 1 holds its own colours and entry 2 the first
        // region's overlay; restoring 2, then 1, ends on its own colours.
        const Overlaid& entry = *it;
        entry.material->setAmbientColor(entry.ambient);
        entry.material->setDiffuseColor(entry.diffuse);
        entry.material->setSpecularColor(entry.specular);
    }
}
