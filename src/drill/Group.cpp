/*
 * Holds what all kinds of group share: the GroupData with name, label, flags and colour, its
 * copying and renaming, and its JSON form. The members belong to the derived classes and are
 * reached here through virtual calls such as GetMemberAt and AddMember. On import,
 * ImportThisGroupRapid picks the class and ImportJsonRapid fills the shared fields. The members
 * are a separate step, for which ImportMemberNamesRapid supplies the names.
 */
#include "drill/Group.h"

#include "drill/GroupNames.h"
#include "drill/GroupableObject.h"
#include "drill/ObjectGroup.h"
#include "drill/PerformerGroup.h"
#include "platform/Log.h"

Group::Group(int type, std::string name, bool, bool, bool) : type(type)
{
    fields.name = std::move(name);
}

// The tracker base is built fresh, because its link belongs to the list of the object that the
// other group is tracking.
Group::Group(const Group& other) : wxTrackerNode(), type(other.type), fields(other.fields) {}

Group::~Group() = default;

void Group::OnMemberDeleted()
{
    RemoveInvalidMembers(true);
}

Group& Group::operator=(const Group& other)
{
    // Without this test Clear would empty the very group the members are about to be copied from.
    if (this == &other)
        return *this;
    Clear();
    // While this is false, adding members records no group names in them. For that reason the
    // other group's fields, with its own shouldPop, are assigned only after the loop.
    fields.shouldPop = false;
    const int count = other.GetSize();
    for (int i = 0; i < count; ++i)
        AddMember(other.GetMemberAt(i));
    fields = other.fields;
    return *this;
}

void Group::Rename(const std::string& value)
{
    const std::string old = fields.name;
    fields.name = value;
    // Members of a group that does not pop carry no name to replace, and an unchanged name leaves
    // nothing to do.
    if (!fields.shouldPop || old == value)
        return;
    for (int i = 0; i < GetSize(); ++i)
        if (const std::shared_ptr<GroupableObject> member = GetMemberAt(i))
            zeq::groups::RenameGroupName(*member, old, value, this);
}

void Group::CopyFromGroupData(const GroupData& data)
{
    fields = data;
}

namespace
{
const char* GroupJsonTypeName(int type)
{
    switch (type)
    {
    case Group::kPerformerGroup:
        return "performer";
    case Group::kFormGroup:
        return "form";
    // Any other type is written as "object". Of the three names, "form" is the one
    // ImportThisGroupRapid refuses to read back.
    default:
        return "object";
    }
}
} // namespace

void Group::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    // An object that already has members keeps them, so a caller can put keys of its own beside
    // these. AddMember does not look for duplicates, so the keys below must not be there yet.
    if (!object.IsObject())
        object.SetObject();
    object.AddMember("id", zeq::json::BytesValue(fields.name, allocator), allocator);
    object.AddMember("label", zeq::json::BytesValue(fields.label, allocator), allocator);
    zeq::json::Value own(rapidjson::kObjectType);
    own.AddMember("fullDelete", fields.fullDelete, allocator);
    own.AddMember("shouldPop", fields.shouldPop, allocator);
    object.AddMember("tremolan", own, allocator);
    object.AddMember("transient", fields.transient, allocator);
    zeq::json::Value colourValue;
    fields.colour.EmitJsonRapid(colourValue, allocator);
    object.AddMember("color", colourValue, allocator);
    object.AddMember("type", zeq::json::Value(GroupJsonTypeName(type), allocator), allocator);

    zeq::json::Value members(rapidjson::kArrayType);
    if (const auto* performers = dynamic_cast<const PerformerGroup*>(this))
    {
        // A member whose performer is missing is still written under the id it was stored with.
        for (const PerformerRef& ref : performers->GetMembers())
        {
            if (!ref.name.empty())
                members.PushBack(zeq::json::BytesValue(ref.name, allocator), allocator);
        }
    }
    else
    {
        // Only a live member can give its name here, so the array may be shorter than GetSize.
        const int count = GetSize();
        for (int i = 0; i < count; ++i)
        {
            const std::shared_ptr<GroupableObject> member = GetMemberAt(i);
            if (member)
                members.PushBack(zeq::json::BytesValue(member->GetName(), allocator), allocator);
        }
    }
    object.AddMember("members", members, allocator);
}

bool Group::ImportJsonRapid(const zeq::json::Value& value)
{
    if (!value.IsObject())
        return false;
    zeq::json::ReadBytes(value, "id", fields.name);
    zeq::json::ReadBytes(value, "label", fields.label);
    if (const zeq::json::Value* own = zeq::json::ObjectMember(value, "tremolan"))
    {
        zeq::json::ReadBool(*own, "fullDelete", fields.fullDelete);
        zeq::json::ReadBool(*own, "shouldPop", fields.shouldPop);
    }
    zeq::json::ReadBool(value, "transient", fields.transient);
    const zeq::json::Value* colourValue = zeq::json::ArrayMember(value, "color");
    // The other fields have already been taken over at this point; false does not mean that the
    // group is unchanged.
    if (!colourValue)
        return false;
    fields.colour.ImportJsonRapid(*colourValue);
    return true;
}

Group* Group::ImportThisGroupRapid(const zeq::json::Value& value)
{
    ZLOG_STATUS("Group::ImportThisGroupRapid", "");
    if (!value.IsObject())
        return nullptr;
    std::string typeName;
    std::string id;
    zeq::json::ReadBytes(value, "type", typeName);
    zeq::json::ReadBytes(value, "id", id);

    Group* group = nullptr;
    // The flags passed here do not last where the JSON has its own, since ImportJsonRapid reads
    // them afterwards.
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
    // The result is ignored on purpose, so a group without a colour is still returned.
    group->ImportJsonRapid(value);
    return group;
}

std::vector<std::string> Group::ImportMemberNamesRapid(const zeq::json::Value& value)
{
    return zeq::json::StringsOf(value);
}
