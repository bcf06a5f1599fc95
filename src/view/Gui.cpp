#include "view/Gui.h"

#include "drill/BullPen.h"
#include "drill/DrillSetListSingleton.h"
#include "platform/NotBuiltYet.h"

namespace
{
FieldGeometry& Field()
{
    return DrillSetListSingleton::Instance()->GetFieldGeometry();
}
} // namespace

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

Camera* Gui::GetCamera()
{
    NOT_BUILT_YET("Gui::GetCamera");
}

std::shared_ptr<BullPen> Gui::GetBullPen()
{
    return Field().GetBullPen();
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

VECTOR3 Gui::SnapToGrid(const VECTOR3& point)
{
    return Field().SnapToGrid(point);
}

float Gui::GetMinorGridSpacing(int axis)
{
    return Field().GetMinorGridSpacing(axis);
}

VECTOR2 Gui::GetFieldSize()
{
    return Field().GetFieldSize();
}

void Gui::DrawFocusMarker()
{
    NOT_BUILT_YET_VOID("Gui::DrawFocusMarker");
}
