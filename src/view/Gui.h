// The field view's resource and field manager: textures, field types, grid, numbers, scenery,
// the model control and the equipment table. Created on first use by its instance accessor.
#pragma once

#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "models/ModelControl.h"
#include "view/EquipmentCatalogue.h"

class BullPen;
class Camera;
class EquipmentTexture;
class ModelControl;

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

    Camera* GetCamera();
    // The field's values live in the set list's FieldGeometry; these forward to it.
    // The bull pen; empty when the field has none.
    std::shared_ptr<BullPen> GetBullPen();
    // The point on the nearest grid point when snapping is on, else the point itself.
    VECTOR3 SnapToGrid(const VECTOR3& point);
    // Rebuild the field's drawing, its grid, or the sky box after a display switch changed.
    void CreateField();
    void CreateGrid();
    void CreateSkyboxTextures();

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

    // The field's major distance over its minor divisions, in feet (axis 0 width, 1 depth).
    float GetMinorGridSpacing(int axis);
    // Draws the dot sprite at the current origin.
    void DrawDot();

    // The field's half extents {width, depth} in field units.
    VECTOR2 GetFieldSize();
    // Draws the focus-marker display list at the current matrix, lowered by 0.05, without depth
    // testing.
    void DrawFocusMarker();
private:
    Gui() = default;

    // Constructed first and destroyed last.
    std::unique_ptr<ModelControl> _modelControl;

    EquipmentCatalogue _equipmentTextures;
};

// The one Gui, created on first use.
inline Gui* GetGui()
{
    return Gui::GetInstance();
}
