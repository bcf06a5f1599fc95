// A single prop's JSON form: one prop object of the carrier's "props" array.
#include "models/props/Prop.h"

namespace propjson_detail
{
// The position in this table is the face index passed to prv_Face and GetFace, so its order must
// match the face constants.
constexpr const char* kFaceKeys[Prop::kFaces] = {"front", "back", "top", "left", "right", "bottom"};
// Sizes are stored as full extents in feet, offsets in feet (field units are 10 feet).
constexpr float kSizeScale = 20.0f;
constexpr float kOffsetScale = 10.0f;
} // namespace propjson_detail

void Prop::ImportJsonRapid(const zeq::json::Value& value)
{
    using namespace propjson_detail;
    // A value that is not an object leaves the prop as it was. In an object, a missing colour,
    // angle or position likewise keeps the present value.
    if (!value.IsObject())
        return;
    VECTOR3 readSize;
    if (const zeq::json::Value* stored = zeq::json::ArrayMember(value, "size"))
        readSize.ImportJsonRapid(*stored);
    // The divisor 20 is 10 feet per field unit times 2 for the half extent: a stored 40 becomes 2.
    // SetSize runs even when the object has no size array.
    SetSize(readSize / kSizeScale);

    std::string typeName;
    // A missing or unknown type name makes the prop a cut-out.
    int readType = kPropCutout;
    if (zeq::json::ReadBytes(value, "type", typeName))
    {
        if (typeName == "rectangularPrism")
            readType = kPropBox;
        else if (typeName == "model")
            readType = kPropModel;
    }
    if (readType != kPropModel)
    {
        // The type is set directly so that it is in place while the faces are read and their
        // images reloaded; SetType follows once the images or the model name are in.
        type = readType;
        if (const zeq::json::Value* images = zeq::json::ObjectMember(value, "images"))
        {
            // A face without an object under its key keeps its present texture settings.
            for (int face = 0; face < kFaces; ++face)
                if (const zeq::json::Value* faceObject = zeq::json::ObjectMember(*images, kFaceKeys[face]))
                    prv_Face(face).ImportJsonRapid(*faceObject);
        }
        ReloadFaceImages();
    }
    else
        zeq::json::ReadText(value, "modelName", modelName);
    SetType(readType, false);

    if (const zeq::json::Value* stored = zeq::json::ArrayMember(value, "color"))
        colour.ImportJsonRapid(*stored);
    zeq::json::ReadBool(value, "isStandable", standable);
    if (const zeq::json::Value* stored = zeq::json::Member(value, "angle"); stored && stored->IsNumber())
        angle = static_cast<float>(zeq::json::DoubleOr(*stored, 0.0));
    if (const zeq::json::Value* stored = zeq::json::ArrayMember(value, "position"))
    {
        VECTOR3 at;
        at.ImportJsonRapid(*stored);
        // Offsets are positions, not extents, so only the feet are converted: 25 becomes 2.5 field
        // units.
        offset = at / kOffsetScale;
    }
}

void Prop::EmitObjectJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    using namespace propjson_detail;
    // Mirrors ImportJsonRapid with the same two scales, so a half extent of 2 is written as 40. A
    // model prop gets its model name and no images; the other types get images and no model name.
    object.SetObject();
    zeq::json::Value sizeValue;
    (size * kSizeScale).EmitJsonRapid(sizeValue, allocator, true);
    object.AddMember("size", sizeValue, allocator);
    zeq::json::Value colourValue;
    colour.EmitJsonRapid(colourValue, allocator, true);
    object.AddMember("color", colourValue, allocator);
    zeq::json::AddBytes(object, "type", GetTypeName(), allocator);
    if (type == kPropModel)
        zeq::json::AddText(object, "modelName", modelName, allocator);
    else
    {
        zeq::json::Value images(rapidjson::kObjectType);
        for (int face = 0; face < kFaces; ++face)
        {
            zeq::json::Value faceObject;
            GetFace(face).EmitJsonRapid(faceObject, allocator);
            // StringRef keeps the pointer without copying the text, which holds because the keys
            // are string literals that outlive the document. AddMember moves faceObject, hence a
            // new one for each face.
            images.AddMember(rapidjson::StringRef(kFaceKeys[face]), faceObject, allocator);
        }
        object.AddMember("images", images, allocator);
    }
    object.AddMember("isStandable", standable, allocator);
    object.AddMember("angle", static_cast<double>(angle), allocator);
    zeq::json::Value position;
    (offset * kOffsetScale).EmitJsonRapid(position, allocator, false);
    object.AddMember("position", position, allocator);
}

void Prop::AppendJsonRapid(zeq::json::Value& array, zeq::json::Allocator& allocator) const
{
    // Adding to an array the caller owns lets PropMulti gather its parts in one array, while a
    // lone prop fills an array by itself.
    zeq::json::Value object;
    EmitObjectJsonRapid(object, allocator);
    array.PushBack(object, allocator);
}

void Prop::EmitJsonRapid(zeq::json::Value& carrierObject, zeq::json::Allocator& allocator) const
{
    // A single prop is still written as an array, of one object, so both kinds of prop share the
    // form of "props".
    zeq::json::Value props(rapidjson::kArrayType);
    AppendJsonRapid(props, allocator);
    carrierObject.AddMember("props", props, allocator);
}
