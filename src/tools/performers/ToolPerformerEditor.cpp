/*
 * Marks the performer shown in the editor's panel with a white diamond on the field. Draw asks the
 * panel for that performer on each render pass, so the tool stores no choice of its own.
 */
#include "tools/performers/ToolPerformerEditor.h"

#include "drill/Performer.h"
#include "platform/GlCalls.h"
#include "tools/performers/ToolPEPanel.h"
#include "view/Gui.h"

ToolPanel* ToolPerformerEditor::CreateToolPanel(wxWindow* parent)
{
    return AdoptPanel(new ToolPEPanel(parent), this);
}

void ToolPerformerEditor::Draw(int glRenderMode)
{
    if (glRenderMode != GlCalls::kRenderMode)
        return;
    // The cast gives null while there is no panel, and then nothing is drawn.
    auto* pePanel = dynamic_cast<ToolPEPanel*>(panel);
    std::shared_ptr<Performer> shown = pePanel ? pePanel->GetShownPerformer() : nullptr;
    if (shown)
        DrawDiamondAt(*shown);
}

void ToolPerformerEditor::DrawDiamondAt(const Performer& performer)
{
    GlCalls& gl = GlCalls::Current();
    gl.Color3f(1.0f, 1.0f, 1.0f);
    // The push and pop keep this translation from shifting whatever is drawn next.
    gl.PushMatrix();
    const VECTOR3 at = const_cast<Performer&>(performer).GetPosition();
    gl.Translatef(at.v[0], at.v[1], at.v[2]);
    Gui::GetInstance()->DrawDiamondMarker();
    gl.PopMatrix();
}
