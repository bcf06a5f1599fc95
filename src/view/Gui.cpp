#include "view/Gui.h"

#include "drill/BullPen.h"
#include "platform/NotBuiltYet.h"

Gui* Gui::GetInstance()
{
    static Gui* instance = nullptr;
    if (instance == nullptr)
        instance = new Gui();
    return instance;
}

wxBitmap Gui::CreatePerformerMarkerBitmap(const wxString&, const wxColour&)
{
    NOT_BUILT_YET("Gui::CreatePerformerMarkerBitmap");
}

ModelControl* Gui::GetModelControl()
{
    NOT_BUILT_YET("Gui::GetModelControl");
}

void Gui::SetCurrentModel(const wxString&, int)
{
    NOT_BUILT_YET_VOID("Gui::SetCurrentModel");
}

void Gui::SetModelEquipmentTexture(const wxString&, int, const wxString&)
{
    NOT_BUILT_YET_VOID("Gui::SetModelEquipmentTexture");
}

void Gui::UpdateModelAnimation(double, int)
{
    NOT_BUILT_YET_VOID("Gui::UpdateModelAnimation");
}

Camera* Gui::GetCamera()
{
    NOT_BUILT_YET("Gui::GetCamera");
}

std::shared_ptr<BullPen> Gui::GetBullPen()
{
    NOT_BUILT_YET("Gui::GetBullPen");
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

void Gui::DrawDot()
{
    NOT_BUILT_YET_VOID("Gui::DrawDot");
}

VECTOR3 Gui::SnapToGrid(const VECTOR3&)
{
    NOT_BUILT_YET("Gui::SnapToGrid");
}

float Gui::GetMinorGridSpacing(int)
{
    NOT_BUILT_YET("Gui::GetMinorGridSpacing");
}

VECTOR2 Gui::GetFieldSize()
{
    NOT_BUILT_YET("Gui::GetFieldSize");
}

void Gui::DrawFocusMarker()
{
    NOT_BUILT_YET_VOID("Gui::DrawFocusMarker");
}
