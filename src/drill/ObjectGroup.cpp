/*
 * Keeps the member vector in step with two records on the member's side: its set of holding groups
 * and, when this group pops, its group names. AddMember fills all three; Clear and the
 * RemoveMember methods undo them through EraseMemberAt, which handles the vector and the set, and
 * GiveUpGroupName, which handles the name. Members are told apart by name, not by address.
 */
#include "drill/ObjectGroup.h"

#include <algorithm>
#include <stdexcept>

#include "drill/GroupNames.h"
#include "drill/GroupableObject.h"
#include "drill/Performer.h"
#include "platform/Log.h"

ObjectGroup::ObjectGroup(std::string name, bool fullDelete, bool shouldPop, bool transient)
    : Group(kObjectGroup, std::move(name), fullDelete, shouldPop, transient)
{
}

ObjectGroup::~ObjectGroup()
{
    // Members hold a raw pointer to this group, so they must drop it before the group is gone.
    Clear();
}

std::shared_ptr<GroupableObject> ObjectGroup::GetMemberAt(int index) const
{
    if (index < 0 || index >= GetSize())
        return {};
    return members[static_cast<size_t>(index)];
}

void ObjectGroup::Clear()
{
    // Backwards, so that an erase shifts none of the members still to be visited.
    for (int i = GetSize() - 1; i >= 0; --i)
    {
        const std::shared_ptr<GroupableObject> member = members[static_cast<size_t>(i)];
        EraseMemberAt(i);
        // A member already in its base destructor has no derived part left to keep names, so it is
        // passed over.
        if (member && GetShouldPop() && !member->IsBeingDestroyed())
            zeq::groups::GiveUpGroupName(*member, GetName(), this);
    }
}

std::shared_ptr<GroupableObject> ObjectGroup::GetLastMember() const
{
    if (members.empty())
        return {};
    return members.back();
}

std::shared_ptr<GroupableObject> ObjectGroup::GetMemberByName(const std::string& name) const
{
    for (const auto& member : members)
    {
        if (member && member->GetName() == name)
            return member;
    }
    return {};
}

std::shared_ptr<Performer> ObjectGroup::GetPerformerAt(int index) const
{
    if (index < 0 || index >= GetSize())
    {
        ZLOG_ERROR("ObjectGroup::GetPerformerAt", "loc is out of range");
        throw std::runtime_error("Performer doesn't exist in ObjectGroup");
    }
    // Gives null when the member is not a performer.
    return std::dynamic_pointer_cast<Performer>(members[static_cast<size_t>(index)]);
}

std::shared_ptr<Performer> ObjectGroup::GetLastPerformer() const
{
    if (members.empty())
        return {};
    // Looks at the last member only: if that is a form, the result is null even when performers
    // stand before it.
    return GetPerformerAt(GetSize() - 1);
}

bool ObjectGroup::HasMember(const std::string& name) const
{
    return static_cast<bool>(GetMemberByName(name));
}

bool ObjectGroup::AddMembersOf(const Group& other)
{
    bool all = true;
    const int count = other.GetSize();
    for (int i = 0; i < count; ++i)
    {
        // A refused member does not stop the rest: adding A B C to a group that holds B adds A and
        // C and returns false.
        if (!AddMember(other.GetMemberAt(i)))
            all = false;
    }
    return all;
}

bool ObjectGroup::AddMember(std::shared_ptr<GroupableObject> member)
{
    // A different object with a name already present is refused like a true duplicate.
    if (!member || HasMember(member->GetName()))
        return false;
    if (GetShouldPop())
        member->AddGroupName(GetName());
    member->AddGroup(this);
    members.push_back(std::move(member));
    return true;
}

bool ObjectGroup::RemoveMemberAt(int index)
{
    if (index < 0 || index >= GetSize())
        return false;
    const std::shared_ptr<GroupableObject> member = members[static_cast<size_t>(index)];
    // The name may go before the entry here, because the search for another holder skips the group
    // passed as leaving.
    if (GetShouldPop() && member)
        zeq::groups::GiveUpGroupName(*member, GetName(), this);
    EraseMemberAt(index);
    return true;
}

bool ObjectGroup::RemoveMemberByName(const std::string& name)
{
    for (int i = 0; i < GetSize(); ++i)
    {
        const std::shared_ptr<GroupableObject> member = members[static_cast<size_t>(i)];
        if (member && member->GetName() == name)
        {
            // The local shared pointer keeps the member alive after the erase, for the name step
            // below.
            EraseMemberAt(i);
            if (GetShouldPop())
                zeq::groups::GiveUpGroupName(*member, GetName(), this);
            return true;
        }
    }
    return false;
}

void ObjectGroup::Reverse()
{
    std::reverse(members.begin(), members.end());
}

void ObjectGroup::RotateStart(int start)
{
    const int size = GetSize();
    // A negative start counts from the end: with A B C D, -1 becomes 3 and gives D A B C. A start
    // of -5 becomes -1 and changes nothing.
    if (start < 0)
        start += size;
    if (start < 0 || start >= size)
        return;
    std::rotate(members.begin(), members.begin() + start, members.end());
}

void ObjectGroup::RemoveInvalidMembers(bool)
{
    for (int i = GetSize() - 1; i >= 0; --i)
    {
        const auto& member = members[static_cast<size_t>(i)];
        // The reference into the vector is not used again after the erase, which invalidates it.
        if (!member || member->IsBeingDestroyed())
            EraseMemberAt(i);
    }
}

Group& ObjectGroup::operator=(const Group& other)
{
    return Group::operator=(other);
}

ObjectGroup& ObjectGroup::operator=(const ObjectGroup& other)
{
    Group::operator=(other);
    return *this;
}

// Leaves the member's group names alone; a caller that needs them given up does so itself.
void ObjectGroup::EraseMemberAt(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    // Keep the member alive until it has left the group's bookkeeping.
    const std::shared_ptr<GroupableObject> member = members[static_cast<size_t>(index)];
    if (member)
        member->RemoveGroup(this);
    members.erase(members.begin() + index);
}
