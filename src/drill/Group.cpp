#include "drill/Group.h"

#include "drill/GroupData.h"
#include "drill/GroupableObject.h"
#include "drill/ObjectGroup.h"
#include "drill/PerformerGroup.h"
#include "platform/Log.h"

Group::Group(int type, std::string name, bool, bool, bool) : type(type), name(std::move(name)) {}

Group::Group(const Group& other)
    : wxTrackerNode(),
      type(other.type),
      name(other.name),
      label(other.label),
      fullDelete(other.fullDelete),
      shouldPop(other.shouldPop),
      transient(other.transient),
      colour(other.colour)
{
}

Group::~Group() = default;

void Group::OnMemberDeleted()
{
    RemoveInvalidMembers(true);
}

Group& Group::operator=(const Group& other)
{
    if (this == &other)
        return *this;
    Clear();
    shouldPop = false;
    const int count = other.GetSize();
    for (int i = 0; i < count; ++i)
        AddMember(other.GetMemberAt(i));
    name = other.name;
    label = other.label;
    fullDelete = other.fullDelete;
    shouldPop = other.shouldPop;
    transient = other.transient;
    colour = other.colour;
    return *this;
}

void Group::CopyFromGroupData(const GroupData& data)
{
    name = data.name;
    label = data.label;
    fullDelete = data.fullDelete;
    shouldPop = data.shouldPop;
    transient = data.transient;
    colour = data.colour;
}

namespace
{
zeq::json::Value GroupJsonText(const std::string& text, zeq::json::Allocator& allocator)
{
    zeq::json::Value value;
    value.SetString(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator);
    return value;
}

const char* GroupJsonTypeName(int type)
{
    switch (type)
    {
    case Group::kPerformerGroup:
        return "performer";
    case Group::kFormGroup:
        return "form";
    default:
        return "object";
    }
}
} // namespace

void Group::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    object.AddMember("id", GroupJsonText(name, allocator), allocator);
    object.AddMember("label", GroupJsonText(label, allocator), allocator);
    zeq::json::Value own(rapidjson::kObjectType);
    own.AddMember("fullDelete", fullDelete, allocator);
    own.AddMember("shouldPop", shouldPop, allocator);
    object.AddMember("tremolan", own, allocator);
    object.AddMember("transient", transient, allocator);
    zeq::json::Value colourValue;
    colour.EmitJsonRapid(colourValue, allocator);
    object.AddMember("color", colourValue, allocator);
    object.AddMember("type", zeq::json::Value(GroupJsonTypeName(type), allocator), allocator);

    zeq::json::Value members(rapidjson::kArrayType);
    if (const auto* performers = dynamic_cast<const PerformerGroup*>(this))
    {
        // A member whose performer is missing is still written under the id it was stored with.
        for (const PerformerRef& ref : performers->GetMembers())
        {
            if (!ref.name.empty())
                members.PushBack(GroupJsonText(ref.name, allocator), allocator);
        }
    }
    else
    {
        const int count = GetSize();
        for (int i = 0; i < count; ++i)
        {
            const std::shared_ptr<GroupableObject> member = GetMemberAt(i);
            if (member)
                members.PushBack(GroupJsonText(member->GetName(), allocator), allocator);
        }
    }
    object.AddMember("members", members, allocator);
}

bool Group::ImportJsonRapid(const zeq::json::Value& value)
{
    if (!value.IsObject())
        return false;
    auto it = value.FindMember("id");
    if (it != value.MemberEnd() && it->value.IsString())
        name.assign(it->value.GetString(), it->value.GetStringLength());
    it = value.FindMember("label");
    if (it != value.MemberEnd() && it->value.IsString())
        label.assign(it->value.GetString(), it->value.GetStringLength());
    it = value.FindMember("tremolan");
    if (it != value.MemberEnd() && it->value.IsObject())
    {
        const zeq::json::Value& own = it->value;
        auto flag = own.FindMember("fullDelete");
        if (flag != own.MemberEnd() && flag->value.IsBool())
            fullDelete = flag->value.GetBool();
        flag = own.FindMember("shouldPop");
        if (flag != own.MemberEnd() && flag->value.IsBool())
            shouldPop = flag->value.GetBool();
    }
    it = value.FindMember("transient");
    if (it != value.MemberEnd() && it->value.IsBool())
        transient = it->value.GetBool();
    it = value.FindMember("color");
    if (it != value.MemberEnd() && it->value.IsArray())
    {
        colour.ImportJsonRapid(it->value);
        return true;
    }
    return false;
}

Group* Group::ImportThisGroupRapid(const zeq::json::Value& value)
{
    ZLOG_STATUS("Group::ImportThisGroupRapid", "");
    if (!value.IsObject())
        return nullptr;
    std::string typeName;
    std::string id;
    auto it = value.FindMember("type");
    if (it != value.MemberEnd() && it->value.IsString())
        typeName.assign(it->value.GetString(), it->value.GetStringLength());
    it = value.FindMember("id");
    if (it != value.MemberEnd() && it->value.IsString())
        id.assign(it->value.GetString(), it->value.GetStringLength());

    Group* group = nullptr;
    if (typeName == "performer")
        group = new PerformerGroup(id, true, false);
    else if (typeName == "object")
        group = new ObjectGroup(id, false, true, false);
    else if (typeName == "form")
    {
        ZLOG_WARNING("Group::ImportThisGroupRapid", "Form groups not supported in subsets");
        return nullptr;
    }
    else
    {
        ZLOG_WARNING("Group::ImportThisGroupRapid", "Unknown group type '%s'",
                     wxString::FromUTF8(typeName.c_str()));
        return nullptr;
    }
    group->ImportJsonRapid(value);
    return group;
}

std::vector<std::string> Group::ImportMemberNamesRapid(const zeq::json::Value& value)
{
    std::vector<std::string> names;
    if (!value.IsArray())
        return names;
    for (const zeq::json::Value& element : value.GetArray())
    {
        if (element.IsString())
            names.emplace_back(element.GetString(), element.GetStringLength());
    }
    return names;
}
