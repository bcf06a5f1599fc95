// The field as the "canvas" object of a drill's JSON.
#include "drill/FieldGeometry.h"

#include <cmath>
#include <string>

#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"

namespace
{
using zeq::json::Member;
using zeq::json::ObjectMember;

// The order matches the axis index, so entry 0 belongs to kWidth and entry 1 to kDepth; ReadJson
// indexes the divisions it finds by axis.
const char* const kFieldAxisKeys[2] = {"widthDivision", "depthDivision"};

// The match is exact and case-sensitive. A null or unknown name falls through to kCustom, the only
// type whose numbering ReadJson takes from the JSON.
int FieldTypeOfName(const zeq::json::Value* name)
{
    const std::string text = name ? zeq::json::BytesOf(*name) : std::string();
    if (text == "collegeFootball")
        return FieldGeometry::kCollegeFootball;
    if (text == "perfectCollegeFootball")
        return FieldGeometry::kPerfectCollegeFootball;
    if (text == "highSchoolFootball")
        return FieldGeometry::kHighSchoolFootball;
    if (text == "perfectHighSchoolFootball")
        return FieldGeometry::kPerfectHighSchoolFootball;
    if (text == "NFLFootball")
        return FieldGeometry::kNflFootball;
    return FieldGeometry::kCustom;
}
} // namespace

// Reads over the field's present values, so what the JSON lacks mostly stays as it is; the grid is
// the exception, with defaults of its own. A refused number is logged and the reading goes on.
void FieldGeometry::ReadJson(const zeq::json::Value& canvas, const wxString& drillPath)
{
    const char* const where = "FieldGeometry::ReadJson";
    // Taken before anything is overwritten, because prv_SettleGrid needs the earlier grid to go
    // back to.
    const float previousMajor[2] = {majorDistance[0], majorDistance[1]};
    const int previousDivisions[2] = {minorDivisions[0], minorDivisions[1]};

    // Full width and depth in feet.
    if (const zeq::json::Value* sizeValue = zeq::json::ArrayMember(canvas, "size"); sizeValue && sizeValue->Size() > 1)
    {
        for (int axis : {kWidth, kDepth})
        {
            const zeq::json::Value& element = (*sizeValue)[static_cast<rapidjson::SizeType>(axis)];
            if (!element.IsNumber())
                continue;
            const double feet = zeq::json::DoubleOr(element, 0.0);
            // The size is kept as half extents in units of ten feet, hence the 20: 300 feet become
            // 15.0, reaching from -15 to 15. Each axis is judged alone, so a refused width does
            // not stop a good depth.
            if (std::isfinite(feet) && feet > 0.0 && feet <= kMaxFieldFeet)
                size.v[axis] = static_cast<float>(feet / 20.0);
            else
                ZLOG_ERROR(where, "Field size %f feet refused on axis %d", feet, axis);
        }
    }

    // The type is looked up early because the numbering below depends on it, but it is applied to
    // the field only after the grid is settled.
    const int readType = FieldTypeOfName(zeq::json::StringMember(canvas, "type"));

    const zeq::json::Value* grid = ObjectMember(canvas, "grid");
    if (grid == nullptr)
    {
        // Without a grid object both axes get the defaults, not the values the field had before.
        for (int axis : {kWidth, kDepth})
        {
            majorDistance[axis] = 5.0f;
            minorDivisions[axis] = 4;
            alignment[axis] = 0.0f;
        }
    }
    else
    {
        const zeq::json::Value* divisions[2] = {ObjectMember(*grid, kFieldAxisKeys[0]),
                                                ObjectMember(*grid, kFieldAxisKeys[1])};
        // Both divisions must be present. With only one of them neither axis is touched, and the
        // field keeps its earlier grid.
        if (divisions[0] && divisions[1])
        {
            for (int axis : {kWidth, kDepth})
            {
                const zeq::json::Value& division = *divisions[axis];
                // Three cases differ here: a missing distance becomes 5 feet, one that is not a
                // number keeps the field's value, and a number out of range keeps it too but is
                // logged.
                const zeq::json::Value* major = Member(division, "majorDistance");
                if (major == nullptr)
                    majorDistance[axis] = 5.0f;
                else if (major->IsNumber())
                {
                    const double feet = zeq::json::DoubleOr(*major, 0.0);
                    if (std::isfinite(feet) && feet > 0.0 && feet <= kMaxFieldFeet)
                        majorDistance[axis] = static_cast<float>(feet);
                    else
                        ZLOG_ERROR(where, "Major distance %f feet refused on axis %d", feet, axis);
                }
                // Four is set before the read so that the field's earlier count does not carry
                // over. A negative count returns to four, while zero is accepted; prv_QuarterSteps
                // has a case for it that avoids dividing by zero.
                minorDivisions[axis] = 4;
                zeq::json::ReadInt(division, "minorDivisions", minorDivisions[axis]);
                if (minorDivisions[axis] < 0)
                {
                    ZLOG_ERROR(where, "Minor divisions %d refused on axis %d", minorDivisions[axis], axis);
                    minorDivisions[axis] = 4;
                }
                const zeq::json::Value* origin = Member(division, "alignment");
                const double feet = origin ? zeq::json::DoubleOr(*origin, 0.0) : 0.0;
                // Feet become units of ten feet, so 15 feet give 1.5. The finite test follows the
                // narrowing to float on purpose: 1e300 is finite as a double but not as a float.
                alignment[axis] = static_cast<float>(feet / 10.0);
                if (!std::isfinite(alignment[axis]))
                {
                    ZLOG_ERROR(where, "Alignment %f feet refused on axis %d", feet, axis);
                    alignment[axis] = 0.0f;
                }
            }
            // LoadJson takes the depth side first and the width side second, the reverse of the
            // axis order; EmitJson in WriteJson is called the same way. Swapping the arguments in
            // one place only would exchange the two numberings.
            const zeq::json::Value* sides[2] = {Member(*divisions[0], "numbering"), Member(*divisions[1], "numbering")};
            if (readType == kCustom && sides[0] && sides[1])
                numbering.LoadJson(*sides[kDepth], *sides[kWidth]);
        }
    }
    // Must follow the reading of both size and grid, since whether a grid is too fine depends on
    // the field it has to cover.
    prv_SettleGrid(previousMajor, previousDivisions, where);

    // The floor image lies beside the drill or among the user's documents; a path elsewhere is taken
    // by its name only.
    wxString stored;
    if (!drillPath.empty() && zeq::json::ReadText(canvas, "texturePath", stored) && !stored.empty() && stored != "NONE")
        GetWindowServices().LoadFloorTexture(
            zeq::misc::ResolveStoredPath(stored, drillPath, zeq::misc::GetCanvasesDir(false), false));
    // This flag does not decide about the load above: a stored image is requested even when the
    // flag is false.
    zeq::json::ReadBool(canvas, "isUsingTexture", isUsingTexture);
    if (const zeq::json::Value* colours = ObjectMember(canvas, "canvasColors"))
        canvasColors.ImportJsonRapid(*colours);
    if (const zeq::json::Value* colours = ObjectMember(canvas, "paperColors"))
        paperColors.ImportJsonRapid(*colours);
    if (const zeq::json::Value* colours = ObjectMember(canvas, "printColors"))
        printColors.ImportJsonRapid(*colours);

    // The rebuild comes last so that it works from the final size, grid, colours and type
    // together.
    SetFieldType(readType, false);
    prv_Rebuild();
}

// Mirrors ReadJson key by key, so a change of unit or key here needs the same change there.
// Whatever the value held before is discarded.
void FieldGeometry::WriteJson(zeq::json::Value& value, const wxString& drillPath,
                              zeq::json::Allocator& allocator) const
{
    value.SetObject();
    zeq::json::Value sizeValue(rapidjson::kArrayType);
    // Half extents go back to full feet: 15.0 is written as 300.
    sizeValue.PushBack(static_cast<double>(size.v[0] * 20.0f), allocator);
    sizeValue.PushBack(static_cast<double>(size.v[1] * 20.0f), allocator);
    value.AddMember("size", sizeValue, allocator);
    zeq::json::AddText(value, "type", GetFieldTypeName(), allocator);
    if (!drillPath.empty())
    {
        // An empty path and "NONE" mean no image and are written unchanged, since there is no file
        // to make relative to the drill.
        const wxString path =
            texturePath.empty() || texturePath == "NONE" ? texturePath : MakePathRelative(texturePath, drillPath);
        zeq::json::AddText(value, "texturePath", path, allocator);
    }
    zeq::json::Value grid(rapidjson::kObjectType);
    zeq::json::Value divisions[2];
    for (int axis : {kWidth, kDepth})
    {
        divisions[axis].SetObject();
        // The major distance is already in feet and needs no factor, unlike the alignment, which
        // is multiplied by ten.
        divisions[axis].AddMember("majorDistance", static_cast<double>(majorDistance[axis]), allocator);
        divisions[axis].AddMember("minorDivisions", minorDivisions[axis], allocator);
        divisions[axis].AddMember("alignment", static_cast<double>(alignment[axis] * 10.0f), allocator);
    }
    // The numbering has to go into the divisions before they are added to the grid: AddMember
    // moves its value and leaves the source null.
    if (type == kCustom)
    {
        zeq::json::Value sides[2] = {zeq::json::Value(rapidjson::kObjectType), zeq::json::Value(rapidjson::kObjectType)};
        numbering.EmitJson(sides[kDepth], sides[kWidth], allocator);
        for (int axis : {kWidth, kDepth})
            divisions[axis].AddMember("numbering", sides[axis], allocator);
    }
    grid.AddMember("widthDivision", divisions[kWidth], allocator);
    grid.AddMember("depthDivision", divisions[kDepth], allocator);
    value.AddMember("grid", grid, allocator);
    value.AddMember("isUsingTexture", isUsingTexture, allocator);
    const std::pair<const char*, const CanvasColourSet*> sets[] = {
        {"canvasColors", &canvasColors}, {"paperColors", &paperColors}, {"printColors", &printColors}};
    for (const auto& [key, set] : sets)
    {
        zeq::json::Value colours;
        set->EmitJsonRapid(colours, allocator);
        // StringRef stores the pointer without copying the text, which works because the keys are
        // literals that outlive the document.
        value.AddMember(rapidjson::StringRef(key), colours, allocator);
    }
}
