#include "drill/GroupableObject.h"

#include "drill/Group.h"

GroupableObject::GroupableObject(std::string name) : name(std::move(name)) {}

GroupableObject::GroupableObject(const GroupableObject& other) : wxTrackable(), name(other.name) {}

GroupableObject& GroupableObject::operator=(const GroupableObject& other)
{
    if (this != &other)
        name = other.name;
    return *this;
}

GroupableObject::~GroupableObject()
{
    beingDestroyed = true;
    // A notified group erases itself from the set while it drops this object, so the set is walked
    // from a copy; a group already gone from the set is not told twice.
    const std::set<Group*> holders = groups;
    for (Group* group : holders)
    {
        if (groups.count(group) == 0)
            continue;
        groups.erase(group);
        group->OnMemberDeleted();
    }
    groups.clear();
}

void GroupableObject::AddGroupName(std::string) {}

void GroupableObject::RemoveGroupName(std::string) {}

void GroupableObject::RenameGroupName(const std::string&, const std::string&) {}

void GroupableObject::AddGroup(Group* group)
{
    groups.insert(group);
}

void GroupableObject::RemoveGroup(Group* group)
{
    groups.erase(group);
}
