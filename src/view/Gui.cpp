#include "view/Gui.h"

#include "drill/BullPen.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/SelectionBez.h"
#include "drill/SelectionDot.h"
#include "drill/SelectionRect.h"
#include "platform/Log.h"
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

Gui::Gui() : selection(std::make_unique<SelectionRect>()) {}

Camera* Gui::GetCamera()
{
    return camera;
}

void Gui::SetCamera(Camera* view)
{
    camera = view;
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

bool Gui::LoadFloorTexture(const wxString&)
{
    NOT_BUILT_YET("Gui::LoadFloorTexture");
}

void Gui::ClearFloorTexture()
{
    NOT_BUILT_YET_VOID("Gui::ClearFloorTexture");
}

void Gui::DrawDot()
{
    NOT_BUILT_YET_VOID("Gui::DrawDot");
}

void Gui::DrawFocusMarker()
{
    NOT_BUILT_YET_VOID("Gui::DrawFocusMarker");
}

void Gui::SetSelectionType(int type)
{
    selectionType = type;
    switch (type)
    {
    case 1150:
        selection = std::make_unique<SelectionRect>();
        break;
    case 1151:
        selection = std::make_unique<SelectionBez>();
        break;
    case 1152:
        selection = std::make_unique<SelectionDot>();
        break;
    default:
        ZLOG_ERROR("Gui::SetSelectionType", "Gui::SetSelectionType: Switch Defaulted");
        break;
    }
}

// ---- The field model: forwards ----

FieldGeometry& Gui::GetFieldGeometry()
{
    return Field();
}

std::shared_ptr<BullPen> Gui::GetBullPen()
{
    return Field().GetBullPen();
}

void Gui::SetFieldType(int type, bool resetGrid)
{
    Field().SetFieldType(type, resetGrid);
}

void Gui::SetFieldSize(float widthFeet, float depthFeet)
{
    Field().SetFieldSize(widthFeet, depthFeet);
}

float Gui::GetCanvasWidthFeet()
{
    return Field().GetCanvasWidthFeet();
}

float Gui::GetCanvasDepthFeet()
{
    return Field().GetCanvasDepthFeet();
}

VECTOR2 Gui::GetFieldSize()
{
    return Field().GetFieldSize();
}

float Gui::GetHashOffset()
{
    return Field().GetHashOffset();
}

void Gui::SetHashOffset(float offset)
{
    Field().SetHashOffset(offset);
}

wxString Gui::GetFieldTypeName()
{
    return Field().GetFieldTypeName();
}

void Gui::SetGridDistanceBetweenMajorLines(float feet, int axisId)
{
    Field().SetGridDistanceBetweenMajorLines(feet, axisId);
}

void Gui::SetGridDistanceBetweenMajorLinesByDivisions(int count, int axisId)
{
    Field().SetGridDistanceBetweenMajorLinesByDivisions(count, axisId);
}

void Gui::SerGridDivisionsBetweenMajorLines(int count, int axisId)
{
    Field().SerGridDivisionsBetweenMajorLines(count, axisId);
}

void Gui::SetGridAlignWidthType(int type, bool rebuild)
{
    Field().SetGridAlignWidthType(type, rebuild);
}

void Gui::SetGridAlignDepthType(int type, bool rebuild)
{
    Field().SetGridAlignDepthType(type, rebuild);
}

void Gui::CalculateGridAlignX()
{
    Field().CalculateGridAlignX();
}

void Gui::SetGridAlignX(float feet, bool rebuild)
{
    Field().SetGridAlignX(feet, rebuild);
}

void Gui::SetGridAlignY(float feet, bool rebuild)
{
    Field().SetGridAlignY(feet, rebuild);
}

int Gui::GetGridAlignWidthType()
{
    return Field().GetGridAlignWidthType();
}

int Gui::GetGridAlignDepthType()
{
    return Field().GetGridAlignDepthType();
}

float Gui::GetGridAlignXFeet()
{
    return Field().GetGridAlignXFeet();
}

float Gui::GetGridAlignYFeet()
{
    return Field().GetGridAlignYFeet();
}

int Gui::GetMinorWidthDivisions()
{
    return Field().GetMinorWidthDivisions();
}

int Gui::GetMinorDepthDivisions()
{
    return Field().GetMinorDepthDivisions();
}

float Gui::GetMinorGridSpacing(int axis)
{
    return Field().GetMinorGridSpacing(axis);
}

void Gui::SetSnapType(int type)
{
    Field().SetSnapType(type);
}

int Gui::GetSnapType()
{
    return Field().GetSnapType();
}

bool Gui::GetSnapEnabled()
{
    return Field().GetSnapEnabled();
}

void Gui::SetSnapEnabled(bool enabled)
{
    Field().SetSnapEnabled(enabled);
}

VECTOR3 Gui::SnapToGrid(const VECTOR3& point)
{
    return Field().SnapToGrid(point);
}

wxString Gui::GetHumanReadablePosition(const VECTOR3& point, wxString& frontBack, bool shortNames)
{
    return Field().GetHumanReadablePosition(point, frontBack, shortNames);
}

wxColour Gui::GetCanvasColour(int id)
{
    return Field().GetCanvasColour(id);
}

void Gui::SetCanvasColour(int id, const wxColour& colour)
{
    Field().SetCanvasColour(id, colour);
}

void Gui::SetCanvasColourValue(int id, const VECTOR4& colour)
{
    Field().SetCanvasColourValue(id, colour);
}

void Gui::ResetCanvasColours()
{
    Field().ResetCanvasColours();
}

void Gui::ResetPaperColours()
{
    Field().ResetPaperColours();
}

void Gui::ResetPrintColours()
{
    Field().ResetPrintColours();
}

int* Gui::GetCanvasImageOrigin()
{
    return Field().GetCanvasImageOrigin();
}

void Gui::SetUsingTexture(bool on)
{
    Field().SetUsingTexture(on);
}

void Gui::ReadJson(const zeq::json::Value& canvas, const wxString& drillPath)
{
    Field().ReadJson(canvas, drillPath);
}

void Gui::WriteJson(zeq::json::Value& value, const wxString& drillPath, zeq::json::Allocator& allocator)
{
    Field().WriteJson(value, drillPath, allocator);
}

bool Gui::LoadField(const wxString& path, wxWindow* parent)
{
    return Field().LoadField(path, parent);
}

bool Gui::LoadField(wxWindow* parent)
{
    return Field().LoadField(parent);
}

bool Gui::SaveFieldAs(wxWindow* parent)
{
    return Field().SaveFieldAs(parent);
}

bool Gui::SaveField(const wxString& path)
{
    return Field().SaveField(path);
}
