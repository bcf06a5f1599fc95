/*
 * Passes figure requests on to the Gui and its model control, and answers name lookups for
 * uniforms, drum sets, flags and equipment textures. NewFigureInstance yields a number that,
 * together with the model name, picks out one figure in later calls. SetCurrentFigure selects the
 * figure that UpdateFigureAnimation then advances, so the selection has to come first. For batched
 * drawing, QueueFigures opens the skin cache's queue and DrawQueuedFigures draws it. A uniform,
 * drum set or flag that is not found gives an empty string.
 */
#include "view/GuiFigureServices.h"

#include <GL/gl.h>

#include "models/DrumSet.h"
#include "models/DrumSetSingleton.h"
#include "models/FigureSkinCache.h"
#include "models/Flag.h"
#include "models/FlagSingleton.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "view/Gui.h"

namespace
{
// The figures exist once the field view has made its model control; until then performers go without.
ModelControl* Figures()
{
    Gui* gui = GetGui();
    // HasModelControl is asked first because GetModelControl makes the control when there is none;
    // a mere query must not do that.
    return gui->HasModelControl() ? gui->GetModelControl() : nullptr;
}

ModelGroup* FigureGroup(const wxString& model)
{
    ModelControl* figures = Figures();
    return figures ? figures->GetModelGroup(model) : nullptr;
}
} // namespace

bool GuiFigureServices::HasFigures()
{
    return Figures() != nullptr;
}

// An empty result means that no figure could be made yet, and is distinct from every instance
// number, zero included.
std::optional<int> GuiFigureServices::NewFigureInstance(const wxString& model)
{
    // The first figure makes the model control once the field view has GL set up (a figure's
    // textures need it); before that a performer goes without until the view comes on screen.
    Gui* gui = GetGui();
    // The condition groups as (has control or GL ready), so an existing control is used even
    // without asking about GL, and a new one is made only when GL is ready.
    ModelControl* figures = gui->HasModelControl() || gui->IsGLReady() ? gui->GetModelControl() : nullptr;
    if (!figures)
        return std::nullopt;
    return figures->NewModelInstance(model);
}

// Without a model control or a group for the model there is nothing to delete, and the call does
// nothing.
void GuiFigureServices::DeleteFigureInstance(const wxString& model, int instance)
{
    if (ModelGroup* group = FigureGroup(model))
        group->DeleteModelSetInstance(instance);
}

void GuiFigureServices::SetCurrentFigure(const wxString& model, int instance)
{
    GetGui()->SetCurrentModel(model, instance);
}

// Has no effect while animation is switched off in the global settings, which
// Gui::UpdateModelAnimation checks.
void GuiFigureServices::UpdateFigureAnimation(double elapsed, int part)
{
    GetGui()->UpdateModelAnimation(elapsed, part);
}

void GuiFigureServices::QueueFigures()
{
    if (ModelControl* figures = Figures())
        figures->GetSkinCache().BeginQueue();
}

// Returns before touching any GL state unless the skin cache is queuing, so a call without
// QueueFigures costs nothing.
void GuiFigureServices::DrawQueuedFigures()
{
    ModelControl* figures = Figures();
    if (figures == nullptr || !figures->GetSkinCache().IsQueuing())
        return;
    // With the alpha test the figures are drawn with one by one (Gui::RenderCurrentModel).
    glEnable(GL_ALPHA_TEST);
    // Fragments with an alpha of 0.1 or less are dropped: 0.05 is discarded, 0.5 is drawn.
    glAlphaFunc(GL_GREATER, 0.1f);
    figures->GetSkinCache().DrawQueued();
    glDisable(GL_ALPHA_TEST);
}

void GuiFigureServices::SetFigureMotionBlend(int code, float blend, float speed, float twist)
{
    if (ModelControl* figures = Figures())
        figures->SetMotionBlend(code, blend, speed, twist);
}

void GuiFigureServices::SetFigureEquipmentPose(int pose, float fade)
{
    if (ModelControl* figures = Figures())
        figures->SetEquipmentPose(pose, fade);
}

void GuiFigureServices::SetFigureEquipmentAction(const wxString& action, float fade)
{
    if (ModelControl* figures = Figures())
        figures->SetEquipmentAction(action, fade);
}

void GuiFigureServices::SetFigureUniform(const wxString& model, int instance, const wxString& uniform)
{
    if (ModelGroup* group = FigureGroup(model))
        group->SetUniformByName(instance, uniform);
}

void GuiFigureServices::SetFigureEquipmentTexture(const wxString& model, int instance,
                                                  const wxString& texture)
{
    // The Gui makes this figure the current one on the way, so a caller working on another figure
    // must select that one again.
    GetGui()->SetModelEquipmentTexture(model, instance, texture);
}

wxString GuiFigureServices::GetUniformFileName(const wxString& model, const wxString& uniform)
{
    ModelGroup* group = FigureGroup(model);
    const Uniform* found = group ? group->GetUniformByName(uniform) : nullptr;
    // GetFullName keeps the name and extension but drops the folder.
    return found ? found->GetFileName().GetFullName() : wxString();
}

// The reverse of GetUniformFileName: a file name goes in and the uniform's name comes out, in the
// form that SetFigureUniform takes.
wxString GuiFigureServices::LoadUniformFile(const wxString& model, const wxString& fileName)
{
    ModelGroup* group = FigureGroup(model);
    const Uniform* loaded = group ? group->GetUniformByFileName(fileName) : nullptr;
    return loaded ? loaded->GetName() : wxString();
}

wxString GuiFigureServices::GetDefaultDrumSetName()
{
    DrumSetSingleton* drums = DrumSetSingleton::GetInstance();
    DrumSet* profile = drums ? drums->GetDefaultDrumSetProfile() : nullptr;
    return profile ? profile->GetName() : wxString();
}

wxString GuiFigureServices::GetDefaultFlagName()
{
    FlagSingleton* flags = FlagSingleton::GetInstance();
    Flag* profile = flags ? flags->GetDefaultFlagProfile() : nullptr;
    return profile ? profile->GetName() : wxString();
}

int GuiFigureServices::GetEquipmentTextureId(const wxString& name)
{
    return GetGui()->GetEquipmentTextureId(name);
}

wxString GuiFigureServices::GetEquipmentTextureName(int id)
{
    return GetGui()->GetEquipmentTextureName(id);
}

void GuiFigureServices::SetFigureAnimationSpeed(float factor)
{
    if (ModelControl* figures = Figures())
        figures->SetAnimationSpeed(factor);
}

void GuiFigureServices::SetFigureAnimationTime(float time)
{
    if (ModelControl* figures = Figures())
        figures->SetAnimationTime(time);
}

void GuiFigureServices::SetFigureAnimationLower(const wxString& animation, float fade)
{
    if (ModelControl* figures = Figures())
        figures->SetAnimationLower(animation, fade);
}

void GuiFigureServices::SetFigureEquipment(const wxString& model, int instance, int equipmentId)
{
    // The guard keeps Gui::SetModelEquipment from making a model control just to set equipment.
    // When it does run, the figure also becomes the current one.
    if (Figures())
        GetGui()->SetModelEquipment(model, instance, equipmentId);
}
