/*
 * Keeps the measures of the drill field and its grid, and has the windows redraw when they change.
 * Sizes and alignments are held in units of ten feet, the size as half extents from the centre,
 * while the major grid distance stays in feet. Size and grid setters first test the values against
 * a limit on grid lines, then store them and rebuild. Alignments follow from size, hash offset and
 * alignment type, so they are recomputed whenever the size is set. SnapToGrid reads the resulting
 * grid and alignment to move a point to the nearest step.
 */
#include "drill/FieldGeometry.h"

#include <cmath>
#include <utility>

#include "drill/BullPen.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"

namespace
{
// The sides are full lengths in feet, but hashOffset is already in units of ten feet, because it
// is used as a depth alignment without conversion: 2.0 is 20 feet from the centre.
struct FieldPreset
{
    int type;
    float widthFeet;
    float depthFeet;
    float hashOffset;
};

constexpr FieldPreset kFieldPresets[] = {
    {FieldGeometry::kCollegeFootball, 360.0f, 160.0f, 2.0f},
    {FieldGeometry::kHighSchoolFootball, 360.0f, 160.0f, 2.666f},
    {FieldGeometry::kPerfectCollegeFootball, 360.0f, 157.5f, 1.875f},
    {FieldGeometry::kPerfectHighSchoolFootball, 360.0f, 157.5f, 2.625f},
    {FieldGeometry::kWideFootball, 390.0f, 195.0f, 2.55f},
    {FieldGeometry::kNflFootball, 360.0f, 160.0f, 0.925f},
};

// Returns null for a type without a row. The custom type has none, so SetFieldType deals with it
// before looking here.
const FieldPreset* FindFieldPreset(int type)
{
    for (const FieldPreset& preset : kFieldPresets)
        if (preset.type == type)
            return &preset;
    return nullptr;
}

constexpr float kDefaultMajorFeet = 7.5f;
constexpr int kDefaultDivisions = 4;
} // namespace

// The bull pen exists from the start, and SetBullPen never stores null, so the pointer can be
// relied on between the two.
FieldGeometry::FieldGeometry() : bullPen(std::make_shared<BullPen>())
{
    // The colours are set without asking for a rebuild: the windows may ask this object back.
    prv_SetDefaultPrintColours();
    prv_SetDefaultCanvasColours();
    prv_SetDefaultPaperColours();
}

FieldGeometry::~FieldGeometry() = default;

void FieldGeometry::ResetField()
{
    GetWindowServices().ClearFloorTexture();
    texturePath.clear();
    isUsingTexture = false;
    textureExtent = VECTOR2(1.0f, 1.0f);
    // A drill read next that carries no alignment type, or a new drill, must not snap to the
    // earlier drill's offsets.
    ResetGridAlignment();
    Initialize();
}

// Sets the types directly instead of through the setters, which return early when the type is
// unchanged. The offsets are thus recomputed in any case, and no rebuild is started.
void FieldGeometry::ResetGridAlignment()
{
    gridAlignWidthType = kAlignWidthCentre;
    gridAlignDepthType = kAlignFrontSideline;
    CalculateGridAlignX();
    CalculateGridAlignY();
}

void FieldGeometry::Initialize()
{
    fieldPath = "NONE";
    // Half extents in units of ten feet, so 18 by 8 is a field of 360 by 160 feet.
    size = VECTOR2(18.0f, 8.0f);
    gridType = 600;
    // The grid has to be valid before SetFieldType, because the size set there is refused when the
    // current grid does not fit it.
    for (int axis : {kWidth, kDepth})
    {
        majorDistance[axis] = kDefaultMajorFeet;
        minorDivisions[axis] = kDefaultDivisions;
    }
    // This also recomputes the alignments and rebuilds grid and field. The alignment types
    // themselves are kept; ResetField puts those back beforehand.
    SetFieldType(kCollegeFootball, true);
    snapType = kSnapWhole;
    snapEnabled = true;
    ResetPrintColours();
    ResetCanvasColours();
    ResetPaperColours();
    outlineWidth = 12;
}

namespace fieldgeometry_revision
{
// One counter serves all FieldGeometry objects. A holder of derived canvas data can compare the
// number it kept with the current one to see that the data is out of date.
unsigned canvasRevision = 1;
} // namespace fieldgeometry_revision

unsigned FieldGeometry::GetCanvasRevision()
{
    return fieldgeometry_revision::canvasRevision;
}

void FieldGeometry::BumpCanvasRevision()
{
    ++fieldgeometry_revision::canvasRevision;
}

const int* FieldGeometry::GetCanvasImageOrigin() const
{
    // Turns half extents into full canvas lengths at 100 per unit. A field of 18 by 8 with 7.5
    // feet between major lines gives width 3600, depth 1600 and band 75, so the origin is (1800,
    // 875).
    const double width = static_cast<double>(size.v[0]) * 10.0 * 10.0 * 2.0;
    const double depth = static_cast<double>(size.v[1]) * 10.0 * 10.0 * 2.0;
    const double band = static_cast<double>(GetMajorGridDistance(kDepth)) * 10.0;
    canvasImageOrigin[0] = static_cast<int>(width / 2.0);
    canvasImageOrigin[1] = static_cast<int>(depth / 2.0 + band);
    // The pointer leads to a member array that each call overwrites, so a caller who needs the
    // earlier values must copy them.
    return canvasImageOrigin;
}

int* FieldGeometry::GetCanvasImageOrigin()
{
    // The const view selects the other overload; a plain call would choose this one again and
    // recurse without end.
    std::as_const(*this).GetCanvasImageOrigin();
    return canvasImageOrigin;
}

void FieldGeometry::prv_Rebuild()
{
    // The revision goes up first, so code reached from the two window calls already reads the new
    // number.
    BumpCanvasRevision();
    WindowServices& windows = GetWindowServices();
    windows.CreateGrid();
    windows.CreateField();
}

// ---- Type and size ----

void FieldGeometry::SetFieldType(int fieldType, bool resetGrid)
{
    // The earlier type is kept because the steps below depend on whether the field is entering or
    // leaving the custom type.
    const int old = type;
    // Stored before any alignment is computed, since CalculateGridAlignY refuses hash alignments
    // by looking at the type.
    type = fieldType;
    if (fieldType == kCustom)
    {
        if (old != kCustom)
        {
            GetWindowServices().CreateSkyboxTextures();
            // No rebuild is asked for here because the one below covers this change too. Size and
            // grid distances stay as they were for a custom field.
            SetGridAlignDepthType(kAlignFrontSideline, false);
        }
        prv_Rebuild();
        return;
    }
    const FieldPreset* preset = FindFieldPreset(fieldType);
    if (preset == nullptr)
    {
        ZLOG_WARNING("FieldGeometry::SetFieldType", "Gui::SetFieldType DEFAULTED, INVALID TYPE");
        return;
    }
    // The wide field keeps its current grid and texture, even when resetGrid is set.
    if (fieldType != kWideFootball)
    {
        if (resetGrid)
        {
            SetUsingTexture(false);
            texturePath.clear();
            fieldPath = "NONE";
            for (int axis : {kWidth, kDepth})
            {
                majorDistance[axis] = kDefaultMajorFeet;
                minorDivisions[axis] = kDefaultDivisions;
            }
        }
        if (old == kCustom)
            GetWindowServices().CreateSkyboxTextures();
    }
    // Must precede SetFieldSize, which recomputes the depth alignment and reads this offset when
    // the grid is aligned on a hash.
    hashOffset = preset->hashOffset;
    SetFieldSize(preset->widthFeet, preset->depthFeet);
}

wxString FieldGeometry::GetFieldTypeName() const
{
    switch (type)
    {
    case kCollegeFootball:
        return "collegeFootball";
    case kHighSchoolFootball:
        return "highSchoolFootball";
    case kPerfectCollegeFootball:
        return "perfectCollegeFootball";
    case kPerfectHighSchoolFootball:
        return "perfectHighSchoolFootball";
    case kNflFootball:
        return "NFLFootball";
    default:
        return "custom";
    }
}

bool FieldGeometry::CanSetFieldSize(float widthFeet, float depthFeet) const
{
    const float feet[2] = {widthFeet, depthFeet};
    for (int axis : {kWidth, kDepth})
    {
        // A side of -1 means "leave as it is", so it is not checked, and SetFieldSize does not
        // store it.
        if (feet[axis] == -1.0f)
            continue;
        // The finite test is needed for NaN, which would pass both comparisons because they are
        // false for it.
        if (!std::isfinite(feet[axis]) || feet[axis] <= 0.0f || feet[axis] > kMaxFieldFeet)
            return false;
        // The current grid has to fit the new side. The factor 0.05 halves the length and turns
        // feet into units of ten feet: 360 feet become 18.
        if (!GridFits(feet[axis] * 0.05f, majorDistance[axis], minorDivisions[axis]))
            return false;
    }
    return true;
}

bool FieldGeometry::SetFieldSize(float widthFeet, float depthFeet)
{
    // Both sides are checked before either is stored, so a refused call changes nothing.
    if (!CanSetFieldSize(widthFeet, depthFeet))
    {
        ZLOG_ERROR("FieldGeometry::SetFieldSize", "Field size %f x %f feet refused: each side lies above 0 "
                   "and at most %f feet, with a grid of at most %d lines", static_cast<double>(widthFeet),
                   static_cast<double>(depthFeet), static_cast<double>(kMaxFieldFeet), kMaxGridLines);
        return false;
    }
    const float feet[2] = {widthFeet, depthFeet};
    for (int axis : {kWidth, kDepth})
        if (feet[axis] != -1.0f)
            size.v[axis] = feet[axis] * 0.05f;
    // Alignments on an end line or sideline are copies of the half extent and would otherwise stay
    // at the old edge.
    CalculateGridAlignX();
    CalculateGridAlignY();
    prv_Rebuild();
    return true;
}

void FieldGeometry::SetHashOffset(float offset)
{
    // A NaN stored here would reach the depth alignment through CalculateGridAlignY, and from
    // there each snapped point.
    if (!std::isfinite(offset))
    {
        ZLOG_ERROR("FieldGeometry::SetHashOffset", "Hash offset %f refused", static_cast<double>(offset));
        return;
    }
    hashOffset = offset;
}

// ---- Grid ----

int FieldGeometry::prv_AxisOfId(int axisId)
{
    // The ids that callers pass are translated to array indexes here. The grid setters test for
    // the -1 of an unknown id before they index.
    if (axisId == kWidthAxisId)
        return kWidth;
    if (axisId == kDepthAxisId)
        return kDepth;
    return -1;
}

bool FieldGeometry::GridFits(double halfExtent, double majorFeet, int divisions)
{
    if (!std::isfinite(halfExtent) || halfExtent <= 0.0 || !std::isfinite(majorFeet) || majorFeet <= 0.0 ||
        majorFeet > kMaxFieldFeet || divisions < 0)
        return false;
    const double major = majorFeet * 0.1;
    // Counts lines across the full side plus one major distance beyond each edge. Half extent 18,
    // 7.5 feet and 4 divisions give 2 * 18.75 / 0.75 + 2 = 52 major lines and 208 in all. Zero
    // divisions count as one, and working in double keeps a huge division count from overflowing
    // an int.
    const double bigLines = 2.0 * (halfExtent + major) / major + 2.0;
    const double lines = bigLines * (divisions > 0 ? divisions : 1);
    return std::isfinite(lines) && lines <= kMaxGridLines;
}

bool FieldGeometry::prv_AcceptGrid(int axis, float majorFeet, int divisions, const char* where) const
{
    if (GridFits(size.v[axis], majorFeet, divisions))
        return true;
    ZLOG_ERROR("FieldGeometry::prv_AcceptGrid", "%s: grid of %f feet and %d divisions refused on axis %d (a major "
               "distance above 0 and at most %f feet, divisions from 0, at most %d lines)", where,
               static_cast<double>(majorFeet), divisions, axis, static_cast<double>(kMaxFieldFeet), kMaxGridLines);
    return false;
}

// Repairs grid values that were stored without a check. The caller passes the values from before
// the change, and each axis is settled by itself, so a bad width grid does not undo a good depth
// grid.
void FieldGeometry::prv_SettleGrid(const float previousMajor[2], const int previousDivisions[2], const char* where)
{
    for (int axis : {kWidth, kDepth})
    {
        if (GridFits(size.v[axis], majorDistance[axis], minorDivisions[axis]))
            continue;
        ZLOG_WARNING("FieldGeometry::prv_SettleGrid", "%s: grid of %f feet and %d divisions on axis %d refused",
                     where, static_cast<double>(majorDistance[axis]), minorDivisions[axis], axis);
        // The previous grid is tested again because the size may have changed since it was
        // accepted. If it no longer fits, the defaults are used.
        if (GridFits(size.v[axis], previousMajor[axis], previousDivisions[axis]))
        {
            majorDistance[axis] = previousMajor[axis];
            minorDivisions[axis] = previousDivisions[axis];
        }
        else
        {
            majorDistance[axis] = kDefaultMajorFeet;
            minorDivisions[axis] = kDefaultDivisions;
        }
    }
}

float FieldGeometry::GetMajorGridDistance(int axis) const
{
    return prv_IsAxis(axis) ? majorDistance[axis] : 0.0f;
}

int FieldGeometry::GetMinorGridDivisions(int axis) const
{
    return prv_IsAxis(axis) ? minorDivisions[axis] : 0;
}

float FieldGeometry::GetMinorGridSpacing(int axis) const
{
    if (!prv_IsAxis(axis))
        return 0.0f;
    // Zero divisions means no minor lines, so the major distance is the spacing; this also avoids
    // dividing by zero. Otherwise 7.5 feet with 4 divisions give 1.875 feet.
    if (minorDivisions[axis] == 0)
        return majorDistance[axis];
    return majorDistance[axis] / static_cast<float>(minorDivisions[axis]);
}

float FieldGeometry::GetGridAlignment(int axis) const
{
    return prv_IsAxis(axis) ? alignment[axis] : 0.0f;
}

void FieldGeometry::SetGridDistanceBetweenMajorLines(float feet, int axisId)
{
    const int axis = prv_AxisOfId(axisId);
    if (axis >= 0 && prv_AcceptGrid(axis, feet, minorDivisions[axis], "SetGridDistanceBetweenMajorLines"))
        majorDistance[axis] = feet;
    // Runs after a refused value or unknown axis too, so a call ends in a rebuild on every path.
    prv_Rebuild();
}

void FieldGeometry::SetGridDistanceBetweenMajorLinesByDivisions(int count, int axisId)
{
    const int axis = prv_AxisOfId(axisId);
    if (axis < 0)
    {
        prv_Rebuild();
        return;
    }
    // Times 20 turns the half extent back into the full side in feet: 18 becomes 360, and a count
    // of 48 gives 7.5 feet. A count of 0 is taken as 1, and a negative one gives a negative
    // distance that the check in the called setter refuses.
    const float feet = size.v[axis] * 20.0f / static_cast<float>(count == 0 ? 1 : count);
    SetGridDistanceBetweenMajorLines(feet, axisId);
}

void FieldGeometry::SerGridDivisionsBetweenMajorLines(int count, int axisId)
{
    const int axis = prv_AxisOfId(axisId);
    if (axis >= 0 && prv_AcceptGrid(axis, majorDistance[axis], count, "SerGridDivisionsBetweenMajorLines"))
        minorDivisions[axis] = count;
    prv_Rebuild();
}

void FieldGeometry::SetGridAlignWidthType(int alignType, bool rebuild)
{
    if (alignType == gridAlignWidthType)
    {
        ZLOG_STATUS("FieldGeometry::SetGridAlignWidthType", "Gui::SetGridAlignWidthType: type not changing (%i).",
                    alignType);
        return;
    }
    gridAlignWidthType = alignType;
    CalculateGridAlignX();
    if (rebuild)
        prv_Rebuild();
}

void FieldGeometry::SetGridAlignDepthType(int alignType, bool rebuild)
{
    if (alignType == gridAlignDepthType)
    {
        ZLOG_STATUS("FieldGeometry::SetGridAlignDepthType", "Gui::SetGridAlignDepthType: type not changing (%i).",
                    alignType);
        return;
    }
    gridAlignDepthType = alignType;
    CalculateGridAlignY();
    if (rebuild)
        prv_Rebuild();
}

void FieldGeometry::CalculateGridAlignX()
{
    switch (gridAlignWidthType)
    {
    case kAlignLeftEnd:
        alignment[kWidth] = -size.v[0];
        break;
    case kAlignWidthCentre:
        alignment[kWidth] = 0.0f;
        break;
    case kAlignRightEnd:
        alignment[kWidth] = size.v[0];
        break;
    // An alignment set as a free offset by SetGridAlignX has no case here, so its value survives a
    // change of size.
    default:
        break;
    }
}

void FieldGeometry::CalculateGridAlignY()
{
    // A custom field has no hash marks to align on. The stored type itself is changed, so the
    // front sideline remains in force if a football type is chosen later.
    if (type == kCustom && (gridAlignDepthType == kAlignFrontHash || gridAlignDepthType == kAlignBackHash))
    {
        ZLOG_WARNING("FieldGeometry::CalculateGridAlignY",
                     "Gui::prv_CalculateGridAlignY: Custom canvas cannot have depth grid alignment on a hash.");
        gridAlignDepthType = kAlignFrontSideline;
    }
    switch (gridAlignDepthType)
    {
    case kAlignFrontSideline:
        // The front lies on the negative side of the depth axis: for a field 160 feet deep this
        // gives -8, and the back sideline gives 8.
        alignment[kDepth] = -size.v[1];
        break;
    case kAlignFrontHash:
        alignment[kDepth] = -hashOffset;
        break;
    case kAlignDepthCentre:
        alignment[kDepth] = 0.0f;
        break;
    case kAlignBackHash:
        alignment[kDepth] = hashOffset;
        break;
    case kAlignBackSideline:
        alignment[kDepth] = size.v[1];
        break;
    default:
        break;
    }
}

void FieldGeometry::SetGridAlignX(float feet, bool rebuild)
{
    if (!std::isfinite(feet))
    {
        ZLOG_ERROR("FieldGeometry::SetGridAlignX", "Width alignment %f refused", static_cast<double>(feet));
        return;
    }
    alignment[kWidth] = feet * 0.1f;
    // Marking the alignment as an offset is what keeps later calls of CalculateGridAlignX from
    // replacing it with an edge or the centre.
    gridAlignWidthType = kAlignWidthOffset;
    if (rebuild)
        prv_Rebuild();
}

void FieldGeometry::SetGridAlignY(float feet, bool rebuild)
{
    if (!std::isfinite(feet))
    {
        ZLOG_ERROR("FieldGeometry::SetGridAlignY", "Depth alignment %f refused", static_cast<double>(feet));
        return;
    }
    alignment[kDepth] = feet * 0.1f;
    gridAlignDepthType = kAlignDepthOffset;
    if (rebuild)
        prv_Rebuild();
}

// ---- Snapping ----

void FieldGeometry::SetSnapType(int value)
{
    // Values outside the range are ignored without a message. The test relies on the snap
    // constants being consecutive, from kSnapWhole to kSnapNone.
    if (value >= kSnapWhole && value <= kSnapNone)
        snapType = value;
}

VECTOR3 FieldGeometry::SnapToGrid(const VECTOR3& point) const
{
    // With snapping off the point comes back whole, with its third coordinate; a snapped point
    // gets 0 there.
    if (!snapEnabled || snapType == kSnapNone)
        return point;
    double snapped[2] = {0.0, 0.0};
    for (int axis : {kWidth, kDepth})
    {
        // Times 10 in the divisor turns feet into field units: 7.5 feet with 4 divisions give a
        // step of 0.1875, which half and quarter snapping then divide further.
        const double minor =
            minorDivisions[axis] != 0 ? majorDistance[axis] / (static_cast<double>(minorDivisions[axis]) * 10.0) : 0.0;
        const double step = snapType == kSnapWhole ? minor : snapType == kSnapHalf ? minor * 0.5 : minor * 0.25;
        if (step == 0.0)
            continue;
        // Nearest step; an exact half step goes towards the origin.
        const double quotient = (static_cast<double>(point.v[axis]) - alignment[axis]) / step;
        // Truncating towards zero treats both sides of the alignment line alike. With alignment 0
        // and step 0.1875, a point at 0.3 has quotient 1.6 and goes to 0.375, and one at -0.3 goes
        // to -0.375.
        const double whole = std::trunc(quotient);
        const double fraction = quotient - whole;
        snapped[axis] = whole * step + (fraction > 0.5 ? step : 0.0) - (fraction < -0.5 ? step : 0.0);
    }
    // Steps were counted from the alignment line, so its offset is added back to return to field
    // coordinates.
    return VECTOR3(static_cast<float>(snapped[0] + alignment[kWidth]),
                   static_cast<float>(snapped[1] + alignment[kDepth]), 0.0f);
}

// ---- Floor image and other stored values ----

void FieldGeometry::SetUsingTexture(bool on)
{
    isUsingTexture = on;
    // The revision is raised by hand because only the field is remade here, without the grid that
    // prv_Rebuild would also create.
    BumpCanvasRevision();
    GetWindowServices().CreateField();
}

void FieldGeometry::SetMarbleVariant(int variant)
{
    // Valid variants run from 0 to kMarbleVariants - 1; a refused one leaves the current variant
    // in place.
    if (variant < 0 || variant >= kMarbleVariants)
    {
        ZLOG_ERROR("FieldGeometry::SetMarbleVariant", "Marble variant %d refused", variant);
        return;
    }
    marbleVariant = variant;
}

void FieldGeometry::SetBullPen(std::shared_ptr<BullPen> pen)
{
    // Null is replaced by a fresh BullPen, so the member always points to an object.
    bullPen = pen ? std::move(pen) : std::make_shared<BullPen>();
}
