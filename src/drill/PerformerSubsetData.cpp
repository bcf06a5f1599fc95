/*
 * Converts a subset entry to and from JSON members and formats it for the log. The subset number
 * is neither written nor read here, so the caller has to handle it. Import changes only what it
 * finds, leaving other fields at their earlier values.
 */
#include "drill/PerformerSubsetData.h"

namespace
{
float SubsetJsonFloat(const zeq::json::Value& value)
{
    return static_cast<float>(zeq::json::DoubleOr(value, 0.0));
}
} // namespace

void PerformerSubsetData::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    object.AddMember("formName", zeq::json::BytesValue(formName, allocator), allocator);
    object.AddMember("groups", zeq::json::StringsValue(groups, allocator), allocator);

    zeq::json::Value direction(rapidjson::kArrayType);
    direction.PushBack(static_cast<double>(labelDirection.v[0]), allocator);
    direction.PushBack(static_cast<double>(labelDirection.v[1]), allocator);
    object.AddMember("labelDirection", direction, allocator);

    // JSON holds a tenth of the stored length and the import multiplies by ten: 25 is written as
    // 2.5 and read back as 25.
    const float tenth = labelLength / 10.0f;
    object.AddMember("labelLength", static_cast<double>(tenth), allocator);
}

void PerformerSubsetData::ImportJsonRapid(const zeq::json::Value& object)
{
    if (!object.IsObject())
        return;
    zeq::json::ReadBytes(object, "formName", formName);
    if (const zeq::json::Value* list = zeq::json::ArrayMember(object, "groups"))
        groups = zeq::json::StringsOf(*list);

    auto it = object.FindMember("labelDirection");
    if (it != object.MemberEnd() && it->value.IsArray())
    {
        const auto& array = it->value;
        // An array that is too short resets the direction to zero, whereas a missing or non-array
        // member leaves it unchanged.
        if (array.Size() >= 2)
            labelDirection.Set(SubsetJsonFloat(array[0]), SubsetJsonFloat(array[1]));
        else
            labelDirection.Set(0.0f, 0.0f);
    }

    it = object.FindMember("labelLength");
    if (it != object.MemberEnd() && it->value.IsNumber())
        labelLength = SubsetJsonFloat(it->value) * 10.0f;
}

wxString PerformerSubsetData::Describe() const
{
    return wxString::Format(", subset%d, formName=%s, labelDirection=(%g, %g), labelLength=%g", subset,
                            wxString::FromUTF8(formName), static_cast<double>(labelDirection.v[0]),
                            static_cast<double>(labelDirection.v[1]), static_cast<double>(labelLength));
}
