// The field (canvas) model: its type and size, the hash rows, the grid with its alignment, snapping
// and numbering, the three colour sets, the floor image's settings, the bull pen beside the field
// and the canvas file it came from. Model code reads and changes it without a window; the field
// view draws from it and keeps its operations on it as forwards. Every change that alters the
// picture asks the window services to rebuild the grid and the field.
//
// Field coordinates are field units of 10 feet, origin at the centre, x along the width, y along
// the depth from the front sideline (negative) to the back, z up. Grid values carry an axis index
// (0 width, 1 depth) or, in the setters the canvas editor drives, an axis id (16 width, 17 depth).
#pragma once

#include <memory>

#include <wx/colour.h>
#include <wx/string.h>

#include "drill/CanvasColourSet.h"
#include "drill/CanvasGridIterator.h"
#include "drill/CanvasGridNumbering.h"
#include "foundation/Json.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"

class BullPen;
class FieldRecord;

class FieldGeometry
{
public:
    // Axis indices of the per-axis values.
    static constexpr int kWidth = 0;
    static constexpr int kDepth = 1;
    // Axis ids of the grid setters.
    static constexpr int kWidthAxisId = 16;
    static constexpr int kDepthAxisId = 17;

    // Field types.
    static constexpr int kCollegeFootball = 417;
    static constexpr int kHighSchoolFootball = 418;
    static constexpr int kCustom = 419;
    static constexpr int kPerfectCollegeFootball = 420;
    static constexpr int kPerfectHighSchoolFootball = 421;
    static constexpr int kWideFootball = 422; // 390 x 195 feet; written as "custom"
    static constexpr int kNflFootball = 423;

    // Snap types: whole, half and quarter minor step, no snapping.
    static constexpr int kSnapWhole = 413;
    static constexpr int kSnapHalf = 414;
    static constexpr int kSnapQuarter = 415;
    static constexpr int kSnapNone = 416;

    // Width alignment types (0-2 landmarks, 3 an explicit offset) and depth alignment types
    // (0-4 landmarks, 5 an explicit offset).
    static constexpr int kAlignLeftEnd = 0;
    static constexpr int kAlignWidthCentre = 1;
    static constexpr int kAlignRightEnd = 2;
    static constexpr int kAlignWidthOffset = 3;
    static constexpr int kAlignFrontSideline = 0;
    static constexpr int kAlignFrontHash = 1;
    static constexpr int kAlignDepthCentre = 2;
    static constexpr int kAlignBackHash = 3;
    static constexpr int kAlignBackSideline = 4;
    static constexpr int kAlignDepthOffset = 5;

    // Colour ids: below 410 the grass canvas colours, from 410 the print colours.
    static constexpr int kColourMajor = 401;
    static constexpr int kColourHash = 402;
    static constexpr int kColourMinor = 403;
    static constexpr int kColourStep = 404;
    static constexpr int kColourAllLines = 405;
    static constexpr int kColourCanvas = 409;
    static constexpr int kPrintColourMajor = 411;
    static constexpr int kPrintColourMinor = 412;
    static constexpr int kPrintColourStep = 413;
    static constexpr int kPrintColourFieldNumbers = 425;

    // Limits on values from users and files: a grid gives at most kMaxGridLines lines (major and
    // minor) per axis, and a field is at most kMaxFieldFeet long on either axis.
    static constexpr int kMaxGridLines = 20000;
    static constexpr float kMaxFieldFeet = 10000.0f;
    // The marble variants: solid and two tints.
    static constexpr int kMarbleVariants = 3;

    // The field as the program starts it: a college football field of 360 x 160 feet with the
    // default grid (7.5 feet, 4 divisions), snapping to whole steps, the default colours and an
    // empty bull pen.
    FieldGeometry();
    ~FieldGeometry();
    FieldGeometry(const FieldGeometry&) = delete;
    FieldGeometry& operator=(const FieldGeometry&) = delete;

    // Back to the start: floor image off and cleared, extent (1, 1), the grid aligned as a new field's,
    // then Initialize. Numbering, the bull pen and the marble variant stay.
    void ResetField();
    // The grid aligned as a new field's is: the width on the centre, the depth on the front
    // sideline (a drill's own alignment, explicit offsets included, goes).
    void ResetGridAlignment();
    // fieldPath "NONE", size 360 x 160 feet, grid type 600, 7.5 feet and 4 divisions on both
    // axes, the college preset with a grid reset, snapping to whole steps, the default colours and
    // outline width 12.
    void Initialize();

    // ---- Type and size ----
    int GetFieldType() const { return type; }
    // Applies a preset (the football types set size and hash rows; with resetGrid also the grid
    // and the floor image go back to their defaults) or keeps the size for the custom canvas. An
    // id outside 417-423 is stored, with a warning, and changes nothing else.
    void SetFieldType(int fieldType, bool resetGrid);
    // The JSON name of the type: "collegeFootball" ..., "custom" for 419, 422 and unknown ids.
    wxString GetFieldTypeName() const;
    // The field's half extents {width, depth} in field units.
    VECTOR2 GetFieldSize() const { return size; }
    // Sets the full width and depth in feet (-1 keeps that value), recomputes the alignment
    // origins and rebuilds. A value that is not finite, not above 0, longer than kMaxFieldFeet or
    // too long for the grid is refused with a message and changes nothing; false then.
    bool SetFieldSize(float widthFeet, float depthFeet);
    // Whether SetFieldSize would take these values (without changing or logging anything).
    bool CanSetFieldSize(float widthFeet, float depthFeet) const;
    float GetCanvasWidthFeet() const { return size.v[0] * 20.0f; }
    float GetCanvasDepthFeet() const { return size.v[1] * 20.0f; }
    float GetHashOffset() const { return hashOffset; }
    // A value that is not finite is refused.
    void SetHashOffset(float offset);

    // ---- Grid ----
    // The distance between major lines of an axis (feet) and the minor divisions between them.
    float GetMajorGridDistance(int axis) const;
    int GetMinorGridDivisions(int axis) const;
    // The major distance over the minor divisions, in feet; the major distance itself when there
    // are no divisions.
    float GetMinorGridSpacing(int axis) const;
    int GetMinorWidthDivisions() const { return minorDivisions[kWidth]; }
    int GetMinorDepthDivisions() const { return minorDivisions[kDepth]; }
    // The alignment origin of an axis in field units.
    float GetGridAlignment(int axis) const;
    // Sets the major distance of the axis id (16, 17); a distance that is not finite, not above
    // 0 or too short for the field is refused with a message. Rebuilds in every case.
    void SetGridDistanceBetweenMajorLines(float feet, int axisId);
    // Major distance = the axis's length in feet / count (0 counting as 1), refused as above.
    void SetGridDistanceBetweenMajorLinesByDivisions(int count, int axisId);
    // Minor divisions of the axis id; a negative count or one giving too many lines is refused.
    void SerGridDivisionsBetweenMajorLines(int count, int axisId);
    int GetGridAlignWidthType() const { return gridAlignWidthType; }
    int GetGridAlignDepthType() const { return gridAlignDepthType; }
    // Stores a changed type, recomputes the origin and, with rebuild, rebuilds.
    void SetGridAlignWidthType(int alignType, bool rebuild);
    void SetGridAlignDepthType(int alignType, bool rebuild);
    // The width origin from its type (landmark types only).
    void CalculateGridAlignX();
    // The depth origin from its type; a hash alignment on a custom canvas becomes the front
    // sideline, with a warning.
    void CalculateGridAlignY();
    // Explicit origins in feet (types 3 and 5); a value that is not finite is refused.
    void SetGridAlignX(float feet, bool rebuild);
    void SetGridAlignY(float feet, bool rebuild);
    float GetGridAlignXFeet() const { return alignment[kWidth] * 10.0f; }
    float GetGridAlignYFeet() const { return alignment[kDepth] * 10.0f; }
    // 600 or 601; kept and stored, nothing depends on it.
    int GetGridType() const { return gridType; }
    void SetGridType(int value) { gridType = value; }
    CanvasGridNumbering& GetNumbering() { return numbering; }
    const CanvasGridNumbering& GetNumbering() const { return numbering; }
    // The line enumerators of the two axes; each walk starts with Reset or Rewind.
    CanvasGridIterator& GetWidthIterator() { return widthIterator; }
    CanvasGridIterator& GetDepthIterator() { return depthIterator; }
    // True when an axis of that half extent (field units) with that major distance (feet) and
    // divisions stays within kMaxGridLines.
    static bool GridFits(double halfExtent, double majorFeet, int divisions);

    // ---- Snapping ----
    int GetSnapType() const { return snapType; }
    // Stores 413-416; ignores any other value.
    void SetSnapType(int value);
    bool GetSnapEnabled() const { return snapEnabled; }
    void SetSnapEnabled(bool enabled) { snapEnabled = enabled; }
    // The nearest grid point (whole, half or quarter minor steps from the alignment origins) on
    // the ground; the point itself while snapping is off.
    VECTOR3 SnapToGrid(const VECTOR3& point) const;

    // ---- Readable positions ----
    // The side-to-side text of the point; the front-to-back text is appended to frontBack. Custom
    // canvases describe the point by the grid's labelled lines, the football presets by yard
    // lines, hash rows and sidelines.
    wxString GetHumanReadablePosition(const VECTOR3& point, wxString& frontBack, bool shortNames);

    // ---- Colours ----
    CanvasColourSet& GetCanvasColours() { return canvasColors; }
    CanvasColourSet& GetPaperColours() { return paperColors; }
    CanvasColourSet& GetPrintColours() { return printColors; }
    const CanvasColourSet& GetCanvasColours() const { return canvasColors; }
    const CanvasColourSet& GetPaperColours() const { return paperColors; }
    const CanvasColourSet& GetPrintColours() const { return printColors; }
    // The colour of an id as 8-bit channels (canvas ids with alpha 255, 405 black; unknown canvas
    // ids black, unknown print ids the invalid colour).
    wxColour GetCanvasColour(int id) const;
    // Canvas ids take red, green and blue with alpha 1 and rebuild; print ids take all four
    // channels. Unknown ids change nothing.
    void SetCanvasColour(int id, const wxColour& colour);
    // Stores the colour for a canvas id (405 in all four line colours), then rebuilds.
    void SetCanvasColourValue(int id, const VECTOR4& colour);
    void ResetCanvasColours();
    void ResetPaperColours();
    void ResetPrintColours();

    // ---- Floor image ----
    bool IsUsingTexture() const { return isUsingTexture; }
    // Switches the floor image on or off and rebuilds the field.
    void SetUsingTexture(bool on);
    wxString GetTexturePath() const { return texturePath; }
    void SetTexturePath(const wxString& path)
    {
        texturePath = path;
        BumpCanvasRevision();
    }
    VECTOR2 GetTextureExtent() const { return textureExtent; }
    void SetTextureExtent(const VECTOR2& extent) { textureExtent = extent; }
    // Pixel position of the field centre in the printed canvas: half the canvas width, and half the
    // field's depth below a band of one major depth distance. Follows the field's size and grid.
    int* GetCanvasImageOrigin();
    const int* GetCanvasImageOrigin() const;
    // A number that changes whenever anything the printed canvas shows may have changed (size,
    // grid, colours, outline, floor image), so that pictures of the canvas know when to redraw.
    static unsigned GetCanvasRevision();
    static void BumpCanvasRevision();

    // ---- Other stored values ----
    int GetMarbleVariant() const { return marbleVariant; }
    void SetMarbleVariant(int variant);
    int GetOutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(int width)
    {
        outlineWidth = width;
        BumpCanvasRevision();
    }
    // The bull pen; never empty.
    std::shared_ptr<BullPen> GetBullPen() const { return bullPen; }
    void SetBullPen(std::shared_ptr<BullPen> pen);

    // ---- Persistence ----
    // The canvas file the field came from or was saved to, or "NONE".
    wxString GetFieldPath() const { return fieldPath; }
    void SetFieldPath(const wxString& path) { fieldPath = path; }
    // Fills the field from a drill's "canvas" object (absent or mistyped keys keep or default
    // their values) and rebuilds; the floor image is looked up beside the drill file.
    void ReadJson(const zeq::json::Value& canvas, const wxString& drillPath);
    // Makes value the "canvas" object; the floor image's path is written relative to the drill.
    void WriteJson(zeq::json::Value& value, const wxString& drillPath, zeq::json::Allocator& allocator) const;
    // Opens a canvas file (or the same name in the Canvases folder, or one the user locates). A
    // file that cannot be read is reported and changes nothing; false then, and also when no file
    // is found (the field path becomes "NONE").
    bool LoadField(const wxString& path);
    // Asks for a canvas file and loads it; false when cancelled.
    bool LoadField();
    // Asks for a file name (".cnv" appended unless given) and saves; false when cancelled or
    // when the save failed, which is also shown to the user.
    bool SaveFieldAs();
    // Writes the canvas file atomically and makes it the field path; false, with the old file
    // and the field path kept, when it cannot be written.
    bool SaveField(const wxString& path);

private:
    friend class FieldRecord;

    static bool prv_IsAxis(int axis) { return axis == kWidth || axis == kDepth; }
    // The axis index of an axis id, or -1.
    static int prv_AxisOfId(int axisId);
    // Rebuilds the grid and the field through the window services.
    static void prv_Rebuild();
    // Checks a grid value for an axis (major distance in feet, divisions) against the field's
    // size; logs and answers false when it is refused.
    bool prv_AcceptGrid(int axis, float majorFeet, int divisions, const char* where) const;
    // After a reader set the size and the grid: an axis whose grid no longer fits goes back to the
    // previous values when they fit, else to the default grid.
    void prv_SettleGrid(const float previousMajor[2], const int previousDivisions[2], const char* where);
    // The default colours of each set, without a rebuild.
    void prv_SetDefaultCanvasColours();
    void prv_SetDefaultPaperColours();
    void prv_SetDefaultPrintColours();
    // The football side-to-side and front-to-back texts.
    wxString prv_FootballSideToSide(float x, bool shortNames) const;
    wxString prv_FootballFrontToBack(float y, bool shortNames) const;
    // Steps of a quarter minor step of the axis in a distance, rounded down to quarters.
    float prv_QuarterSteps(int axis, float distance) const;

    VECTOR2 size{18.0f, 8.0f};
    int type = kCollegeFootball;
    float hashOffset = 2.0f;
    float majorDistance[2] = {7.5f, 7.5f};
    int minorDivisions[2] = {4, 4};
    float alignment[2] = {0.0f, -8.0f};
    int gridAlignWidthType = kAlignWidthCentre;
    int gridAlignDepthType = kAlignFrontSideline;
    int gridType = 600;
    int snapType = kSnapWhole;
    bool snapEnabled = true;
    CanvasGridNumbering numbering;
    CanvasColourSet paperColors;
    CanvasColourSet canvasColors;
    CanvasColourSet printColors;
    bool isUsingTexture = false;
    wxString texturePath;
    VECTOR2 textureExtent{1.0f, 1.0f};
    mutable int canvasImageOrigin[2] = {0, 0};
    int marbleVariant = 1;
    int outlineWidth = 12;
    std::shared_ptr<BullPen> bullPen;
    wxString fieldPath = "NONE";
    CanvasGridIterator depthIterator{this, CanvasGridIterator::kDepthAxis};
    CanvasGridIterator widthIterator{this, CanvasGridIterator::kWidthAxis};
};
