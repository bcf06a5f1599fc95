/*
 * Records a region's material name and id, optionally as its default too.
 */
#include "models/UniformMaterial.h"

void UniformMaterial::SetTexture(const wxString& name, int id, bool alsoDefault)
{
    materialName = name;
    materialId = id;
    if (alsoDefault)
    {
        defaultMaterialId = id;
        defaultMaterialName = name;
    }
}
