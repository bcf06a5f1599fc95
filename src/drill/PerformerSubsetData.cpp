#include "drill/PerformerSubsetData.h"

namespace
{
float SubsetJsonFloat(const zeq::json::Value& value)
{
    if (value.IsDouble())
        return static_cast<float>(value.GetDouble());
    if (value.IsInt())
        return static_cast<float>(value.GetInt());
    if (value.IsInt64())
        return static_cast<float>(value.GetInt64());
    if (value.IsUint64())
        return static_cast<float>(value.GetUint64());
    return 0.0f;
}
} // namespace

void PerformerSubsetData::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    zeq::json::Value name;
    name.SetString(formName.c_str(), static_cast<rapidjson::SizeType>(formName.size()), allocator);
    object.AddMember("formName", name, allocator);

    zeq::json::Value list(rapidjson::kArrayType);
    for (const std::string& group : groups)
    {
        zeq::json::Value text;
        text.SetString(group.c_str(), static_cast<rapidjson::SizeType>(group.size()), allocator);
        list.PushBack(text, allocator);
    }
    object.AddMember("groups", list, allocator);

    zeq::json::Value direction(rapidjson::kArrayType);
    direction.PushBack(static_cast<double>(labelDirection.v[0]), allocator);
    direction.PushBack(static_cast<double>(labelDirection.v[1]), allocator);
    object.AddMember("labelDirection", direction, allocator);

    const float tenth = labelLength / 10.0f;
    object.AddMember("labelLength", static_cast<double>(tenth), allocator);
}

void PerformerSubsetData::ImportJsonRapid(const zeq::json::Value& object)
{
    if (!object.IsObject())
        return;
    auto it = object.FindMember("formName");
    if (it != object.MemberEnd() && it->value.IsString())
        formName.assign(it->value.GetString(), it->value.GetStringLength());

    it = object.FindMember("groups");
    if (it != object.MemberEnd() && it->value.IsArray())
    {
        groups.clear();
        for (const auto& element : it->value.GetArray())
            if (element.IsString())
                groups.emplace_back(element.GetString(), element.GetStringLength());
    }

    it = object.FindMember("labelDirection");
    if (it != object.MemberEnd() && it->value.IsArray())
    {
        const auto& array = it->value;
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
