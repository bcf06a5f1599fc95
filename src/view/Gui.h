// The field view's resource and field manager: textures, field types, grid, numbers, scenery,
// the model control and the equipment table. Created on first use by its instance accessor.
#pragma once

#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

#include "drill/Selection.h"
#include "foundation/Json.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"
#include "models/ModelControl.h"
#include "view/EquipmentCatalogue.h"

class BullPen;
class Camera;
class EquipmentTexture;
class FieldGeometry;
class ModelControl;
class wxWindow;

class Gui
{
public:
    static Gui* GetInstance();

    // The equipment catalogue, "bitmaps/Equipment/Equipment.cfg" (read with the textures).
    void CreateEquipmentTextures();
    void ClearEquipmentTextures();
    // Every entry in file order.
    std::vector<EquipmentTexture*>& GetEquipmentTextures();
    // The first entry with that id / exactly that name, or null.
    EquipmentTexture* GetEquipmentTexture(int id);
    EquipmentTexture* GetEquipmentTextureByName(const wxString& name);
    // The id of the equipment-table entry with that name; 0 when there is none.
    int GetEquipmentTextureId(const wxString& name);
    // The name of the equipment-table entry with that id; "None" when there is none.
    wxString GetEquipmentTextureName(int id);
    // The entries of a figure: ids below 2000 for "James", above 2000 for "Sally".
    std::vector<EquipmentTexture*> GetEquipmentTexturesForModel(const wxString& model);
    // Draws the sprite of the entry with that id in black with an alpha test.
    void DrawEquipmentTexture(int id);

    // Loads an image file and pads it to power-of-two sides (rescaling it to 2048 x 2048 when a
    // side is larger); extent receives the texture coordinates at which the picture ends. False,
    // with an error in the log, when the file is missing or does not load.
    static bool LoadAndSizeTextureForGL(const wxString& path, wxImage& image, VECTOR2& extent);
    // The sizing step of LoadAndSizeTextureForGL.
    static void SizeImageForGL(wxImage& image, VECTOR2& extent);

    // The field view's camera, which the view hands in when it is made; null until then.
    Camera* GetCamera();
    void SetCamera(Camera* camera);

    // ---- The field model ----
    // The field's values live in the set list's FieldGeometry; these forward to it.
    FieldGeometry& GetFieldGeometry();
    // The bull pen; never empty.
    std::shared_ptr<BullPen> GetBullPen();
    void SetFieldType(int type, bool resetGrid);
    void SetFieldSize(float widthFeet, float depthFeet);
    float GetCanvasWidthFeet();
    float GetCanvasDepthFeet();
    // The field's half extents {width, depth} in field units.
    VECTOR2 GetFieldSize();
    float GetHashOffset();
    void SetHashOffset(float offset);
    wxString GetFieldTypeName();
    void SetGridDistanceBetweenMajorLines(float feet, int axisId);
    void SetGridDistanceBetweenMajorLinesByDivisions(int count, int axisId);
    void SerGridDivisionsBetweenMajorLines(int count, int axisId);
    void SetGridAlignWidthType(int type, bool rebuild);
    void SetGridAlignDepthType(int type, bool rebuild);
    void CalculateGridAlignX();
    void SetGridAlignX(float feet, bool rebuild);
    void SetGridAlignY(float feet, bool rebuild);
    int GetGridAlignWidthType();
    int GetGridAlignDepthType();
    float GetGridAlignXFeet();
    float GetGridAlignYFeet();
    int GetMinorWidthDivisions();
    int GetMinorDepthDivisions();
    // The field's major distance over its minor divisions, in feet (axis 0 width, 1 depth).
    float GetMinorGridSpacing(int axis);
    void SetSnapType(int type);
    int GetSnapType();
    bool GetSnapEnabled();
    void SetSnapEnabled(bool enabled);
    // The point on the nearest grid point when snapping is on, else the point itself.
    VECTOR3 SnapToGrid(const VECTOR3& point);
    // The side-to-side text of the point; the front-to-back text is appended to frontBack.
    wxString GetHumanReadablePosition(const VECTOR3& point, wxString& frontBack, bool shortNames);
    wxColour GetCanvasColour(int id);
    void SetCanvasColour(int id, const wxColour& colour);
    void SetCanvasColourValue(int id, const VECTOR4& colour);
    void ResetCanvasColours();
    void ResetPaperColours();
    void ResetPrintColours();
    int* GetCanvasImageOrigin();
    void SetUsingTexture(bool on);
    void ReadJson(const zeq::json::Value& canvas, const wxString& drillPath);
    void WriteJson(zeq::json::Value& value, const wxString& drillPath, zeq::json::Allocator& allocator);
    bool LoadField(const wxString& path, wxWindow* parent);
    bool LoadField(wxWindow* parent);
    bool SaveFieldAs(wxWindow* parent);
    bool SaveField(const wxString& path);

    // The rubber-band gesture: 1150 rectangle, 1151 lasso, 1152 dot.
    void SetSelectionType(int type);
    int GetSelectionType() const { return selectionType; }
    Selection* GetSelection() { return selection.get(); }

    // Rebuild the field's drawing, its grid, or the sky box after a display switch changed.
    void CreateField();
    void CreateGrid();
    void CreateSkyboxTextures();
    // The floor image: loads it into a texture (its path and extent go to the field model) and
    // drops it.
    bool LoadFloorTexture(const wxString& path);
    void ClearFloorTexture();

    // The marker image from the markers folder tinted in the colour.
    wxBitmap CreatePerformerMarkerBitmap(const wxString& markerFile, const wxColour& colour);
    // ---- The performers' figures (GuiModels.cpp): forwards to the model control ----
    ModelControl* GetModelControl();
    bool HasModelControl() const { return _modelControl != nullptr; }
    // Makes that base model's instance the current figure.
    void SetCurrentModel(const wxString& model, int instance);
    // A new instance of the base model; its index.
    int NewModelInstance(const wxString& model);
    // The current figure becomes that instance and carries the equipment of that catalogue id.
    void SetModelEquipment(const wxString& model, int instance, int equipmentId);
    // The drum set ("James") or flag ("Sally") of that name on the instance.
    void SetModelEquipmentTexture(const wxString& model, int instance, const wxString& name);
    // The time factor of both mixers of the current figure.
    void SetAnimationSpeed(float factor);
    // Advances the current model's animation when animation is on (part 15: both halves).
    void UpdateModelAnimation(double elapsed, int part);
    // Draws the current figure's upper body (912) or lower body (any other part).
    void RenderCurrentModel(int part);
    void RenderLowPolyMarker();

    // Draws the dot sprite at the current origin.
    void DrawDot();
    // Draws the focus-marker display list at the current matrix, lowered by 0.05, without depth
    // testing.
    void DrawFocusMarker();
private:
    Gui();

    // Constructed first and destroyed last.
    std::unique_ptr<ModelControl> _modelControl;

    EquipmentCatalogue _equipmentTextures;
    Camera* camera = nullptr;
    int selectionType = 1150;
    std::unique_ptr<Selection> selection;
};

// The one Gui, created on first use.
inline Gui* GetGui()
{
    return Gui::GetInstance();
}
