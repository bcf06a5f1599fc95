// The field as the "canvas" object of a drill's JSON.
#include "drill/FieldGeometry.h"

#include <cmath>
#include <string>

#include "foundation/StoredPaths.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"

namespace
{
const char* const kFieldAxisKeys[2] = {"widthDivision", "depthDivision"};

const zeq::json::Value* FieldJsonMember(const zeq::json::Value& object, const char* key)
{
    if (!object.IsObject())
        return nullptr;
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// A number as a double: a floating-point number as itself, any other number as an integer.
double FieldJsonNumber(const zeq::json::Value& value)
{
    if (value.IsDouble())
        return value.GetDouble();
    if (value.IsInt64())
        return static_cast<double>(value.GetInt64());
    return static_cast<double>(value.GetUint64());
}

int FieldTypeOfName(const zeq::json::Value* value)
{
    if (value == nullptr || !value->IsString())
        return FieldGeometry::kCustom;
    const std::string name(value->GetString(), value->GetStringLength());
    if (name == "collegeFootball")
        return FieldGeometry::kCollegeFootball;
    if (name == "perfectCollegeFootball")
        return FieldGeometry::kPerfectCollegeFootball;
    if (name == "highSchoolFootball")
        return FieldGeometry::kHighSchoolFootball;
    if (name == "perfectHighSchoolFootball")
        return FieldGeometry::kPerfectHighSchoolFootball;
    if (name == "NFLFootball")
        return FieldGeometry::kNflFootball;
    return FieldGeometry::kCustom;
}

zeq::json::Value FieldJsonText(const wxString& text, zeq::json::Allocator& allocator)
{
    const std::string bytes = text.utf8_string();
    return zeq::json::Value(bytes.c_str(), static_cast<rapidjson::SizeType>(bytes.size()), allocator);
}
} // namespace

void FieldGeometry::ReadJson(const zeq::json::Value& canvas, const wxString& drillPath)
{
    const char* const where = "FieldGeometry::ReadJson";
    const float previousMajor[2] = {majorDistance[0], majorDistance[1]};
    const int previousDivisions[2] = {minorDivisions[0], minorDivisions[1]};

    // Full width and depth in feet.
    if (const zeq::json::Value* sizeValue = FieldJsonMember(canvas, "size");
        sizeValue && sizeValue->IsArray() && sizeValue->Size() > 1)
    {
        for (int axis : {kWidth, kDepth})
        {
            const zeq::json::Value& element = (*sizeValue)[static_cast<rapidjson::SizeType>(axis)];
            if (!element.IsNumber())
                continue;
            const double feet = FieldJsonNumber(element);
            if (std::isfinite(feet) && feet > 0.0 && feet <= kMaxFieldFeet)
                size.v[axis] = static_cast<float>(feet / 20.0);
            else
                ZLOG_ERROR(where, "Field size %f feet refused on axis %d", feet, axis);
        }
    }

    const int readType = FieldTypeOfName(FieldJsonMember(canvas, "type"));

    const zeq::json::Value* grid = FieldJsonMember(canvas, "grid");
    if (grid == nullptr || !grid->IsObject())
    {
        for (int axis : {kWidth, kDepth})
        {
            majorDistance[axis] = 5.0f;
            minorDivisions[axis] = 4;
            alignment[axis] = 0.0f;
        }
    }
    else
    {
        const zeq::json::Value* divisions[2] = {FieldJsonMember(*grid, kFieldAxisKeys[0]),
                                                FieldJsonMember(*grid, kFieldAxisKeys[1])};
        if (divisions[0] && divisions[0]->IsObject() && divisions[1] && divisions[1]->IsObject())
        {
            for (int axis : {kWidth, kDepth})
            {
                const zeq::json::Value& division = *divisions[axis];
                const zeq::json::Value* major = FieldJsonMember(division, "majorDistance");
                if (major == nullptr)
                    majorDistance[axis] = 5.0f;
                else if (major->IsNumber())
                {
                    const double feet = FieldJsonNumber(*major);
                    if (std::isfinite(feet) && feet > 0.0 && feet <= kMaxFieldFeet)
                        majorDistance[axis] = static_cast<float>(feet);
                    else
                        ZLOG_ERROR(where, "Major distance %f feet refused on axis %d", feet, axis);
                }
                const zeq::json::Value* minor = FieldJsonMember(division, "minorDivisions");
                minorDivisions[axis] = minor && minor->IsInt() ? minor->GetInt() : 4;
                if (minorDivisions[axis] < 0)
                {
                    ZLOG_ERROR(where, "Minor divisions %d refused on axis %d", minorDivisions[axis], axis);
                    minorDivisions[axis] = 4;
                }
                const zeq::json::Value* origin = FieldJsonMember(division, "alignment");
                const double feet = origin && origin->IsNumber() ? FieldJsonNumber(*origin) : 0.0;
                alignment[axis] = static_cast<float>(feet / 10.0);
                if (!std::isfinite(alignment[axis]))
                {
                    ZLOG_ERROR(where, "Alignment %f feet refused on axis %d", feet, axis);
                    alignment[axis] = 0.0f;
                }
            }
            const zeq::json::Value* sides[2] = {FieldJsonMember(*divisions[0], "numbering"),
                                                FieldJsonMember(*divisions[1], "numbering")};
            if (readType == kCustom && sides[0] && sides[1])
                numbering.LoadJson(*sides[kDepth], *sides[kWidth]);
        }
    }
    prv_SettleGrid(previousMajor, previousDivisions, where);

    if (const zeq::json::Value* path = FieldJsonMember(canvas, "texturePath");
        path && path->IsString() && !drillPath.empty())
    {
        const wxString stored = wxString::FromUTF8(path->GetString(), path->GetStringLength());
        if (!stored.empty() && stored != "NONE")
            GetWindowServices().LoadFloorTexture(MakePathAbsolute(stored, drillPath));
    }
    if (const zeq::json::Value* usingTexture = FieldJsonMember(canvas, "isUsingTexture");
        usingTexture && usingTexture->IsBool())
        isUsingTexture = usingTexture->GetBool();
    if (const zeq::json::Value* colours = FieldJsonMember(canvas, "canvasColors"))
        canvasColors.ImportJsonRapid(*colours);
    if (const zeq::json::Value* colours = FieldJsonMember(canvas, "paperColors"))
        paperColors.ImportJsonRapid(*colours);
    if (const zeq::json::Value* colours = FieldJsonMember(canvas, "printColors"))
        printColors.ImportJsonRapid(*colours);

    SetFieldType(readType, false);
    prv_Rebuild();
}

void FieldGeometry::WriteJson(zeq::json::Value& value, const wxString& drillPath,
                              zeq::json::Allocator& allocator) const
{
    value.SetObject();
    zeq::json::Value sizeValue(rapidjson::kArrayType);
    sizeValue.PushBack(static_cast<double>(size.v[0] * 20.0f), allocator);
    sizeValue.PushBack(static_cast<double>(size.v[1] * 20.0f), allocator);
    value.AddMember("size", sizeValue, allocator);
    value.AddMember("type", FieldJsonText(GetFieldTypeName(), allocator), allocator);
    if (!drillPath.empty())
    {
        const wxString path =
            texturePath.empty() || texturePath == "NONE" ? texturePath : MakePathRelative(texturePath, drillPath);
        value.AddMember("texturePath", FieldJsonText(path, allocator), allocator);
    }
    zeq::json::Value grid(rapidjson::kObjectType);
    zeq::json::Value divisions[2];
    for (int axis : {kWidth, kDepth})
    {
        divisions[axis].SetObject();
        divisions[axis].AddMember("majorDistance", static_cast<double>(majorDistance[axis]), allocator);
        divisions[axis].AddMember("minorDivisions", minorDivisions[axis], allocator);
        divisions[axis].AddMember("alignment", static_cast<double>(alignment[axis] * 10.0f), allocator);
    }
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
        value.AddMember(rapidjson::StringRef(key), colours, allocator);
    }
}
