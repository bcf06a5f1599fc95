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
