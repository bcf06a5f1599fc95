// One entry of a figure's "ModelParts.cfg": a body region of the figure's own model, an accessory
// that a uniform attaches, or a piece of equipment with animations of its own.
#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

#include "models/ModelAnimation.h"

class ModelPart
{
public:
    // The first of the part's animations with that NAME, or null.
    ModelAnimation* FindAnimation(const wxString& name);

    wxString Name;
    // "No" for a region of the figure's own model, "Equip" for equipment, any other value for an
    // accessory.
    wxString Accessory;
    // The part's Cal3D mesh file in the model folder; also its core mesh name.
    wxString Mesh;
    wxString DefaultTexture;
    // The core mesh and submesh that carry the part's material thread.
    int meshIndex = -1;
    int submeshIndex = -1;
    // The material thread (region code): below 4000 upper body, 4000 and above lower body.
    int Id = -1;
    // The core material of the equipment texture chosen for the part.
    int equipmentMaterialId = -1;
    int materialSet = -1;
    wxColour colour;
    bool textured = false;
    std::vector<ModelAnimation> animations;
};
