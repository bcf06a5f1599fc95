/*
 * Keeps groups in a vector of unique pointers, so taking an entry out for deletion destroys the
 * group. Lookups by name are linear searches through prv_IndexOf; names need not be unique, since
 * AddGroup and ImportJsonRapid append without looking for a namesake. Deletions end in
 * prv_DeleteAt, after the caller has set the group's full-delete flag. The raw pointers handed out
 * stay owned by the list and dangle once their group is deleted, so code that removes members
 * looks its group up again before touching it.
 */
#include "drill/Groups.h"

#include "drill/Group.h"
#include "drill/GroupableObject.h"
#include "drill/ObjectGroup.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "platform/Log.h"

Groups::Groups(bool shouldPop) : shouldPop(shouldPop) {}

Groups::~Groups()
{
    // Deleting one by one takes a group off the list before its destructor runs, which leaving the
    // work to the vector's own destructor would not do.
    DeleteAllGroups(false);
}

int Groups::prv_IndexOf(const std::string& name) const
{
    for (size_t i = 0; i < groups.size(); ++i)
    {
        if (groups[i]->GetName() == name)
            return static_cast<int>(i);
    }
    return -1;
}

// The index is not checked here; callers pass one that was just found in a list that is not empty.
void Groups::prv_DeleteAt(int index)
{
    // Out of the list before it is destroyed, so that nothing reached from its destruction finds it.
    std::unique_ptr<Group> doomed = std::move(groups[static_cast<size_t>(index)]);
    groups.erase(groups.begin() + index);
    doomed.reset();
}

bool Groups::AddToGroup(std::shared_ptr<GroupableObject> member, const std::string& groupName)
{
    // With an existing group the answer is AddMember's own; for a new group, true says that the
    // group was created and listed.
    if (Group* group = GetGroupByName(groupName))
        return group->AddMember(std::move(member));
    auto group = std::make_unique<ObjectGroup>(groupName, false, shouldPop, false);
    group->AddMember(std::move(member));
    groups.push_back(std::move(group));
    return true;
}

bool Groups::AddPerformerToGroup(std::shared_ptr<Performer> performer, const std::string& groupName)
{
    if (Group* group = GetGroupByName(groupName))
        return group->AddMember(std::move(performer));
    auto group = std::make_unique<PerformerGroup>(groupName, shouldPop, false);
    group->AddMember(std::move(performer));
    groups.push_back(std::move(group));
    return true;
}

bool Groups::AddGroupToGroup(const Group* source, const std::string& groupName)
{
    if (source == nullptr)
        return false;
    if (Group* group = GetGroupByName(groupName))
        return group->AddMembersOf(*source);
    auto group = std::make_unique<PerformerGroup>(groupName, shouldPop, false);
    // The new group is listed whatever the result, which tells whether the members were added.
    const bool result = group->AddMembersOf(*source);
    groups.push_back(std::move(group));
    return result;
}

void Groups::AddGroup(Group* group)
{
    // The group must come from new and have no other owner, this list included, because the unique
    // pointer will delete it. Null is ignored.
    if (group != nullptr)
        groups.emplace_back(group);
}

bool Groups::CopyGroup(const Group* source, const std::string& newName)
{
    // Copying the list's own group of that name onto itself leaves it as it is; deleting it first
    // would leave the source dangling.
    if (source != nullptr && source == GetGroupByName(newName))
        return true;
    if (GetGroupByName(newName) != nullptr)
        DeleteGroup(newName, false);
    if (source == nullptr)
        return false;
    // The copy pops as the source does from its first member on: its members carry its name
    // exactly when it pops, so that deleting it takes the names away again.
    groups.push_back(std::make_unique<PerformerGroup>(newName));
    // The source may stand in this same list: growing the vector moves the unique pointers, not
    // the groups, so both source and copy stay valid.
    Group* copy = groups.back().get();
    copy->SetShouldPop(source->GetShouldPop());
    copy->AddMembersOf(*source);
    copy->SetLabel(source->GetLabel());
    copy->SetFullDelete(source->GetFullDelete());
    copy->SetShouldPop(source->GetShouldPop());
    copy->SetTransient(source->GetTransient());
    copy->SetColour(source->GetColour());
    return true;
}

void Groups::MoveGroup(const std::string& name, int index)
{
    const int from = prv_IndexOf(name);
    if (from < 0 || index < 0 || index >= GetNumberOfGroups() || index == from)
        return;
    // Moved out first, so that the erase drops an empty slot instead of destroying the group.
    std::unique_ptr<Group> moving = std::move(groups[static_cast<size_t>(from)]);
    groups.erase(groups.begin() + from);
    // The index is the final place, counted after the erase: moving A to 2 in A B C D leaves B C
    // D, then gives B C A D. The largest index allowed, 3 here, is then the end of the shortened
    // list, where insert may still append.
    groups.insert(groups.begin() + index, std::move(moving));
}

void Groups::DeleteGroup(const std::string& name, bool fullDelete)
{
    const int index = prv_IndexOf(name);
    if (index < 0)
        return;
    groups[static_cast<size_t>(index)]->SetFullDelete(fullDelete);
    prv_DeleteAt(index);
}

void Groups::DeleteAllGroups(bool fullDelete)
{
    // From the front, one group at a time.
    while (!groups.empty())
    {
        groups.front()->SetFullDelete(fullDelete);
        prv_DeleteAt(0);
    }
}

Group* Groups::GetGroupByName(const std::string& name) const
{
    const int index = prv_IndexOf(name);
    return index < 0 ? nullptr : groups[static_cast<size_t>(index)].get();
}

Group* Groups::GetGroupAt(int index) const
{
    if (index < 0 || index >= GetNumberOfGroups())
        return nullptr;
    return groups[static_cast<size_t>(index)].get();
}

// A snapshot: later changes to the list do not show in it.
std::vector<Group*> Groups::GetGroupList() const
{
    std::vector<Group*> list;
    list.reserve(groups.size());
    for (const auto& group : groups)
        list.push_back(group.get());
    return list;
}

// Gives 0 for an unknown name as well as for an empty group.
int Groups::GetGroupSize(const std::string& name) const
{
    const Group* group = GetGroupByName(name);
    return group == nullptr ? 0 : group->GetSize();
}

void Groups::RemoveFromGroup(const std::string& memberName, const std::string& groupName, bool fullDelete)
{
    if (groups.empty())
    {
        ZLOG_ERROR("Groups::RemoveFromGroup", "There are no groups in the groupList");
        return;
    }
    const int index = prv_IndexOf(groupName);
    if (index < 0)
        return;
    Group* group = groups[static_cast<size_t>(index)].get();
    // The flag stays set on a group that survives the removal.
    group->SetFullDelete(fullDelete);
    group->RemoveMemberByName(memberName);
    // The removal may have reached other groups of the list; find the group again.
    const int after = prv_IndexOf(groupName);
    // The pointer is compared with the listed one before IsEmpty is called, since the removal may
    // have deleted the group. The test does not ask whether a member was removed, so a group that
    // was already empty goes too.
    if (after >= 0 && groups[static_cast<size_t>(after)].get() == group && group->IsEmpty())
        prv_DeleteAt(after);
}

void Groups::RemoveGroupFromGroup(const std::string& targetName, const std::string& sourceName, bool fullDelete)
{
    const Group* source = GetGroupByName(sourceName);
    if (source == nullptr)
    {
        ZLOG_ERROR("Groups::RemoveGroupFromGroup", "Attempting to remove a group that does not exist:%s",
                   wxString::FromUTF8(sourceName.c_str()));
        return;
    }
    // The names are taken first: the source may be the target, and may be deleted on the way.
    std::vector<std::string> names;
    const int count = source->GetSize();
    for (int i = 0; i < count; ++i)
    {
        if (const std::shared_ptr<GroupableObject> member = source->GetMemberAt(i))
            names.push_back(member->GetName());
    }
    // Members are matched by name, so a different object of the same name leaves the target. Once
    // the target is emptied and deleted, further calls find no such group and return.
    for (const std::string& name : names)
    {
        // RemoveFromGroup logs an error on an empty list, so the loop ends here instead.
        if (groups.empty())
            break;
        RemoveFromGroup(name, targetName, fullDelete);
    }
}

void Groups::SetShouldPop(bool value, bool applyToAll)
{
    shouldPop = value;
    if (!applyToAll)
        return;
    for (const auto& group : groups)
        group->SetShouldPop(value);
}

void Groups::EmitJsonRapid(zeq::json::Value& array, zeq::json::Allocator& allocator) const
{
    // An existing array is appended to; a value of another type becomes an empty array first.
    if (!array.IsArray())
        array.SetArray();
    for (const auto& group : groups)
    {
        zeq::json::Value object(rapidjson::kObjectType);
        group->EmitJsonRapid(object, allocator);
        // PushBack takes the object over and leaves the local value null.
        array.PushBack(object, allocator);
    }
}

void Groups::ImportJsonRapid(const zeq::json::Value& value)
{
    // The old groups go before the value is looked at, so a value that is not an array leaves the
    // list empty.
    DeleteAllGroups(false);
    if (!value.IsArray())
        return;
    for (const zeq::json::Value& element : value.GetArray())
    {
        if (!element.IsObject())
            continue;
        if (Group* group = Group::ImportThisGroupRapid(element))
            groups.emplace_back(group);
    }
}
