// The Gui's equipment catalogue operations.
#include <GL/gl.h>

#include "view/EquipmentTexture.h"
#include "view/Gui.h"

void Gui::CreateEquipmentTextures()
{
    _equipmentTextures.Read("bitmaps/Equipment/Equipment.cfg");
}

void Gui::ClearEquipmentTextures()
{
    _equipmentTextures.Clear();
}

// Returns a reference, so a caller can change the vector itself, whereas
// GetEquipmentTexturesForModel returns one by value.
std::vector<EquipmentTexture*>& Gui::GetEquipmentTextures()
{
    return _equipmentTextures.GetEntries();
}

EquipmentTexture* Gui::GetEquipmentTexture(int id)
{
    return _equipmentTextures.GetById(id);
}

EquipmentTexture* Gui::GetEquipmentTextureByName(const wxString& name)
{
    return _equipmentTextures.GetByName(name);
}

int Gui::GetEquipmentTextureId(const wxString& name)
{
    return _equipmentTextures.GetId(name);
}

wxString Gui::GetEquipmentTextureName(int id)
{
    return _equipmentTextures.GetName(id);
}

std::vector<EquipmentTexture*> Gui::GetEquipmentTexturesForModel(const wxString& model)
{
    return _equipmentTextures.GetForModel(model);
}

void Gui::DrawEquipmentTexture(int id)
{
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.1f);
    glPushMatrix();
    // Sets opaque black before the entry's list runs, so a colour left by earlier drawing does not
    // carry in.
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    // An id without an entry draws nothing, but the matrix and the alpha test are still put back.
    if (const EquipmentTexture* entry = _equipmentTextures.GetById(id))
        entry->CallList();
    glPopMatrix();
    glDisable(GL_ALPHA_TEST);
}
