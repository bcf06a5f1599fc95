#include "view/Gui.h"

#include "platform/NotBuiltYet.h"

Gui* Gui::GetInstance()
{
    static Gui* instance = nullptr;
    if (instance == nullptr)
        instance = new Gui();
    return instance;
}

int Gui::GetEquipmentTextureId(const wxString& name)
{
    NOT_BUILT_YET("Gui::GetEquipmentTextureId");
}

wxString Gui::GetEquipmentTextureName(int id)
{
    NOT_BUILT_YET("Gui::GetEquipmentTextureName");
}

Camera* Gui::GetCamera()
{
    NOT_BUILT_YET("Gui::GetCamera");
}

void Gui::CreateField()
{
    NOT_BUILT_YET_VOID("Gui::CreateField");
}

void Gui::CreateGrid()
{
    NOT_BUILT_YET_VOID("Gui::CreateGrid");
}

void Gui::CreateSkyboxTextures()
{
    NOT_BUILT_YET_VOID("Gui::CreateSkyboxTextures");
}
