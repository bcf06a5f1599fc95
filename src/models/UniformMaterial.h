// The material one body region of a uniform wears: its material file and core material, and the
// texture and shape images of that material.
#pragma once

#include <wx/filename.h>
#include <wx/string.h>

class UniformMaterial
{
public:
    // materialName and materialId; with alsoDefault the default name and id too.
    void SetTexture(const wxString& name, int id, bool alsoDefault);
    void SetTextureFile(const wxFileName& file) { textureFile = file; }
    void SetShapeFile(const wxFileName& file) { shapeFile = file; }

    // The first map of the material (the texture) and the second (the shape, used as alpha mask).
    wxFileName textureFile;
    wxFileName shapeFile;
    wxString defaultMaterialName;
    int defaultMaterialId = -1;
    // The material file as the .uni file names it, and the core material loaded from it (-1: none).
    wxString materialName;
    int materialId = -1;
};
