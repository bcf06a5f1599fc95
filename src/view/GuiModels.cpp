// The Gui's model bridging: the performers' figure requests passed on to the model control.
#include <GL/gl.h>

#include "foundation/GlobalSettings.h"
#include "models/ModelControl.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

// Makes the control on the first call, so merely asking for it has a side effect; HasModelControl
// is the way to ask without one.
ModelControl* Gui::GetModelControl()
{
    if (!_modelControl)
    {
        _modelControl = std::make_unique<ModelControl>();
        // The lookup turns an equipment name into a texture name and material path. For an unknown
        // name it returns false and leaves both outputs untouched.
        _modelControl->SetEquipmentLookup(
            [this](const wxString& name, wxString& textureName, wxString& materialPath)
            {
                const EquipmentTexture* texture = GetEquipmentTextureByName(name);
                if (texture == nullptr)
                    return false;
                textureName = texture->GetName();
                materialPath = texture->GetMaterialPath();
                return true;
            });
    }
    return _modelControl.get();
}

void Gui::SetCurrentModel(const wxString& model, int instance)
{
    GetModelControl()->SetCurrentModel(model, instance);
}

int Gui::NewModelInstance(const wxString& model)
{
    return GetModelControl()->NewModelInstance(model);
}

void Gui::SetModelEquipment(const wxString& model, int instance, int equipmentId)
{
    // SetEquipment takes no model or instance, so the figure must be selected first; it stays
    // current afterwards.
    SetCurrentModel(model, instance);
    GetModelControl()->SetEquipment(GetEquipmentTextureName(equipmentId));
}

void Gui::SetModelEquipmentTexture(const wxString& model, int instance, const wxString& name)
{
    SetCurrentModel(model, instance);
    GetModelControl()->SetEquipmentTextureByName(model, name);
}

void Gui::SetAnimationSpeed(float factor)
{
    GetModelControl()->SetAnimationSpeed(factor);
}

void Gui::UpdateModelAnimation(double elapsed, int part)
{
    // While animation is disabled the elapsed time is dropped, not saved up.
    if (GlobalSettings::Instance()->GetAnimationEnabled())
        GetModelControl()->UpdateCurrentModel(elapsed, part);
}

void Gui::RenderCurrentModel(int part)
{
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.1f);
    // Only 912 draws the top; any other part number draws the bottom.
    if (part == 912)
        GetModelControl()->RenderCurrentModelTop(true);
    else
        GetModelControl()->RenderCurrentModelBottom(true);
    glDisable(GL_ALPHA_TEST);
}

void Gui::RenderLowPolyMarker()
{
    GetModelControl()->RenderLowPolyMarker();
}

void Gui::DrawSimpleFigure(const wxColour& colour)
{
    const float diffuse[4] = {colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f, 1.0f};
    // Ambient is 80 percent of the colour, cut to a whole number before scaling: 101 becomes 80.8,
    // then 80, then about 0.314.
    const float ambient[4] = {static_cast<float>(static_cast<int>(0.8 * colour.Red())) / 255.0f,
                              static_cast<float>(static_cast<int>(0.8 * colour.Green())) / 255.0f,
                              static_cast<float>(static_cast<int>(0.8 * colour.Blue())) / 255.0f, 1.0f};
    // Saves the material and current colour, both changed below, so that glPopAttrib gives the
    // caller's values back.
    glPushAttrib(GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    // The plain colour is set as well, since materials have no effect while lighting is off.
    glColor4fv(diffuse);
    RenderLowPolyMarker();
    glPopAttrib();
}
