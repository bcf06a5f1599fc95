/*
 * Converts the upper-body facing event to and from JSON and makes copies of it. One table pairs
 * the facing codes with their texts and serves both directions, so LoadJson and EmitJson cannot
 * drift apart. The angle and the base fields travel beside the facing text in the same inner
 * object.
 */
#include "platform/Archive.h"

#include "ensemble/CEAngleUpperBody.h"

namespace
{
struct FacingText
{
    int code;
    const char* text;
};
// A new facing type needs a row here; without one it is written as an empty text and its name is
// not recognised on reading.
constexpr FacingText kFacingTexts[] = {
    {CEAngleUpperBody::kFacingNone, "none"},           {CEAngleUpperBody::kFacingDot, "faceDot"},
    {CEAngleUpperBody::kFacingDotReverse, "faceDotReverse"}, {CEAngleUpperBody::kFacingSide1, "side1"},
    {CEAngleUpperBody::kFacingSide2, "side2"},
};
} // namespace

CEAngleUpperBody::CEAngleUpperBody(float angle, int facingType, float delay)
    : CountEvent(kAngleUpperBody, delay, true), _facingType(facingType), _angle(angle)
{
}

CountEvent& CEAngleUpperBody::operator=(const CountEvent& rhs)
{
    return AssignSameKind(*this, rhs);
}

void CEAngleUpperBody::LoadJson(const zeq::json::Value& object)
{
    const zeq::json::Value* inner = prv_FindMember(object);
    if (inner == nullptr)
        return;
    std::string facing;
    // A missing or unknown text keeps the facing type the event had: "side1" gives 20, while
    // "left" changes nothing.
    if (zeq::json::ReadBytes(*inner, "facingType", facing))
    {
        for (const auto& entry : kFacingTexts)
            if (facing == entry.text)
                _facingType = entry.code;
    }
    zeq::json::ReadFloat(*inner, "angle", _angle);
    prv_LoadBaseJson(*inner);
}

void CEAngleUpperBody::EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    zeq::json::Value inner(rapidjson::kObjectType);
    prv_EmitBaseJson(inner, allocator, false);
    // A facing type outside the vocabulary is written as an empty text, which readers ignore.
    const char* facing = "";
    for (const auto& entry : kFacingTexts)
        if (_facingType == entry.code)
            facing = entry.text;
    // StringRef stores the pointer without copying the characters, which works because each
    // candidate is a string literal that outlives the JSON document.
    inner.AddMember("facingType", rapidjson::StringRef(facing), allocator);
    zeq::json::AddFloat(inner, "angle", _angle, allocator);
    prv_AddMember(object, inner, allocator);
}

CountEvent* CEAngleUpperBody::Clone() const
{
    auto* copy = new CEAngleUpperBody();
    *copy = *this;
    return copy;
}

wxString CEAngleUpperBody::GetTypeName() const
{
    return wxS("angleUpperBody");
}

BOOST_CLASS_EXPORT_IMPLEMENT(CEAngleUpperBody)
