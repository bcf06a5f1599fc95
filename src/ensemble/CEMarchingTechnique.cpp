/*
 * Converts the marching style event to and from JSON and makes copies of it. The table maps texts
 * to style codes and holds two texts for the straight leg, so its row order matters when writing
 * but not when reading.
 */
#include "platform/Archive.h"

#include "ensemble/CEMarchingTechnique.h"

namespace
{
struct StyleText
{
    int code;
    const char* text;
};
// Writing uses the first text of a code; reading accepts every text.
constexpr StyleText kStyleTexts[] = {
    {CEMarchingTechnique::kStraightLeg, "straightLeg"},
    {CEMarchingTechnique::kStraightLeg, "sraightLeg"},
    {CEMarchingTechnique::kCrab, "crab"},
    {CEMarchingTechnique::kBicycle, "bicycle"},
};
} // namespace

CEMarchingTechnique::CEMarchingTechnique(int style) : CountEvent(kMarchingTechnique, 0.0f, true), _style(style) {}

CountEvent& CEMarchingTechnique::operator=(const CountEvent& rhs)
{
    return AssignSameKind(*this, rhs);
}

void CEMarchingTechnique::LoadJson(const zeq::json::Value& object)
{
    const zeq::json::Value* inner = prv_FindMember(object);
    if (inner == nullptr)
        return;
    std::string style;
    // Both spellings of the straight leg give 1720. A missing or unknown text leaves the style as
    // it was.
    if (zeq::json::ReadBytes(*inner, "style", style))
    {
        for (const auto& entry : kStyleTexts)
            if (style == entry.text)
                _style = entry.code;
    }
    prv_LoadBaseJson(*inner);
}

void CEMarchingTechnique::EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    zeq::json::Value inner(rapidjson::kObjectType);
    prv_EmitBaseJson(inner, allocator, false);
    // Stays empty for a code without a row; LoadJson finds no match for an empty text and keeps
    // the style it has.
    const char* style = "";
    for (const auto& entry : kStyleTexts)
    {
        if (_style == entry.code)
        {
            style = entry.text;
            // Stops at the first row of the code. Without it the later row would win and 1720
            // would be written as "sraightLeg".
            break;
        }
    }
    inner.AddMember("style", rapidjson::StringRef(style), allocator);
    prv_AddMember(object, inner, allocator);
}

CountEvent* CEMarchingTechnique::Clone() const
{
    auto* copy = new CEMarchingTechnique();
    *copy = *this;
    return copy;
}

wxString CEMarchingTechnique::GetTypeName() const
{
    return wxS("marchingTechnique");
}

BOOST_CLASS_EXPORT_IMPLEMENT(CEMarchingTechnique)
