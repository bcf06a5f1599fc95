#include "view/Gui.h"

#include "platform/NotBuiltYet.h"

Gui* Gui::GetInstance()
{
    NOT_BUILT_YET("Gui::GetInstance");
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

Gui* GetGui()
{
    return Gui::GetInstance();
}
