/*
 * Keeps an ordered list of performers, unique by name, and keeps each performer informed of its
 * membership. Joining goes through AddMember, which registers the group with the performer;
 * leaving goes through EraseMemberAt, which undoes that. When GetShouldPop is set, the performer
 * also carries the group's name, which Clear and RemoveMember take back. A member may be known by
 * name alone, with no performer behind it, so the methods that use the pointer test it first. The
 * reordering methods only permute the list and tell the performers nothing.
 */
#include "platform/Archive.h"

#include "drill/PerformerGroup.h"

#include <algorithm>

#include "drill/GroupNames.h"
#include "drill/Performer.h"

// Boost registers the class for the archive types whose headers come before this line, so the
// archive include must stay above it. The name written to archives is the string given with the
// export key in the header.
BOOST_CLASS_EXPORT_IMPLEMENT(PerformerGroup)

PerformerGroup::PerformerGroup(std::string name, bool shouldPop, bool transient)
    : Group(kPerformerGroup, std::move(name), false, shouldPop, transient)
{
}

PerformerGroup::PerformerGroup(const PerformerGroup& other) : Group(other)
{
    // Going through AddMember, rather than copying the list, makes each performer register the new
    // group as well. Members without a performer are not carried over, because AddMember refuses a
    // null pointer.
    AddMembersOf(other);
}

PerformerGroup::~PerformerGroup()
{
    // The performers were handed this group's address in AddMember, so they must be told before it
    // goes away. The base destructor would be too late, as the member list no longer exists by
    // then.
    Clear();
}

std::shared_ptr<GroupableObject> PerformerGroup::GetMemberAt(int index) const
{
    return GetPerformerAt(index);
}

void PerformerGroup::Clear()
{
    // Walking from the back keeps the remaining indexes valid and spares the vector any shifting.
    // The local pointer keeps the performer alive after its entry is erased, since its group name
    // is given up only afterwards.
    for (int i = GetSize() - 1; i >= 0; --i)
    {
        const std::shared_ptr<Performer> performer = members[static_cast<size_t>(i)].performer;
        EraseMemberAt(i);
        if (GetShouldPop() && performer && !performer->IsBeingDestroyed())
            zeq::groups::GiveUpGroupName(*performer, GetName(), this);
    }
}

std::shared_ptr<GroupableObject> PerformerGroup::GetLastMember() const
{
    return GetLastPerformer();
}

std::shared_ptr<GroupableObject> PerformerGroup::GetMemberByName(const std::string& name) const
{
    // Null does not prove that the name is absent, because a member without a performer also gives
    // null. HasMember tells the two cases apart.
    return FindMemberPerformer(name);
}

std::shared_ptr<Performer> PerformerGroup::GetPerformerAt(int index) const
{
    if (index < 0 || index >= GetSize())
        return {};
    return members[static_cast<size_t>(index)].performer;
}

std::shared_ptr<Performer> PerformerGroup::GetLastPerformer() const
{
    if (members.empty())
        return {};
    return members.back().performer;
}

bool PerformerGroup::HasMember(const std::string& name) const
{
    // Compares the names stored in the references, so a member without a performer still counts
    // and blocks a second one of that name.
    return std::any_of(members.begin(), members.end(), [&](const PerformerRef& ref) { return ref.name == name; });
}

bool PerformerGroup::AddMembersOf(const Group& other)
{
    // One refusal does not stop the rest. Adding A, B and C to a group that already holds B
    // appends A and C and returns false; an empty source returns true.
    bool all = true;
    const int count = other.GetSize();
    for (int i = 0; i < count; ++i)
    {
        if (!AddMember(other.GetMemberAt(i)))
            all = false;
    }
    return all;
}

bool PerformerGroup::AddMember(std::shared_ptr<GroupableObject> member)
{
    std::shared_ptr<Performer> performer = std::dynamic_pointer_cast<Performer>(member);
    if (!performer || HasMember(performer->GetName()))
        return false;
    if (GetShouldPop())
        performer->AddGroupName(GetName());
    performer->AddGroup(this);
    // The pointer is moved into the list last, because it is empty afterwards and the calls above
    // still need it.
    members.emplace_back(std::move(performer));
    return true;
}

void PerformerGroup::RemoveMember(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    const std::shared_ptr<Performer> performer = members[static_cast<size_t>(index)].performer;
    if (GetShouldPop() && performer)
        zeq::groups::GiveUpGroupName(*performer, GetName(), this);
    EraseMemberAt(index);
}

bool PerformerGroup::RemoveMemberAt(int index)
{
    if (index < 0 || index >= GetSize())
        return false;
    RemoveMember(index);
    return true;
}

bool PerformerGroup::RemoveMemberByName(const std::string& name)
{
    for (int i = 0; i < GetSize(); ++i)
    {
        if (members[static_cast<size_t>(i)].name == name)
        {
            RemoveMember(i);
            return true;
        }
    }
    return false;
}

void PerformerGroup::Reverse()
{
    std::reverse(members.begin(), members.end());
}

void PerformerGroup::RotateStart(int start)
{
    const int size = GetSize();
    // A negative start counts from the end. With A B C D, -1 becomes 3 and gives D A B C, while -5
    // becomes -1 and changes nothing. An empty group returns at the range test.
    if (start < 0)
        start += size;
    if (start < 0 || start >= size)
        return;
    std::rotate(members.begin(), members.begin() + start, members.end());
}

void PerformerGroup::RemoveInvalidMembers(bool removeUnresolved)
{
    for (int i = 0; i < GetSize();)
    {
        PerformerRef& ref = members[static_cast<size_t>(i)];
        if (ref.performer && ref.performer->IsBeingDestroyed())
        {
            // The performer is going away: let go of it and keep only its id.
            ref.performer->RemoveGroup(this);
            ref.performer.reset();
        }
        // Resolve stands first so that it runs for every member, even when nothing is to be
        // erased. After an erase the index stays put, because the next member has moved into that
        // slot.
        if (!ref.Resolve() && removeUnresolved)
            EraseMemberAt(i);
        else
            ++i;
    }
}

Group& PerformerGroup::operator=(const Group& other)
{
    return Group::operator=(other);
}

PerformerGroup& PerformerGroup::operator=(const PerformerGroup& other)
{
    // A generated assignment would copy the member list directly and the performers would not
    // learn of the group. Both assignment operators therefore hand over to the base class.
    Group::operator=(other);
    return *this;
}

// Ends the membership but leaves the group's name with the performer; RemoveMember is the variant
// that takes the name back too.
void PerformerGroup::EraseMemberAt(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    // Keep the performer alive until it has left the group's bookkeeping.
    const std::shared_ptr<Performer> performer = members[static_cast<size_t>(index)].performer;
    if (performer)
        performer->RemoveGroup(this);
    members.erase(members.begin() + index);
}

std::shared_ptr<Performer> PerformerGroup::FindMemberPerformer(const std::string& name) const
{
    for (const PerformerRef& ref : members)
    {
        if (ref.name == name)
            return ref.performer;
    }
    return {};
}

void PerformerGroup::MoveMemberUp(int index)
{
    if (index <= 0 || index >= GetSize())
        return;
    std::swap(members[static_cast<size_t>(index)], members[static_cast<size_t>(index - 1)]);
}

void PerformerGroup::MoveMemberDown(int index)
{
    // In an empty group the bound is -1, so index 0 is turned away as well.
    if (index < 0 || index >= GetSize() - 1)
        return;
    std::swap(members[static_cast<size_t>(index)], members[static_cast<size_t>(index + 1)]);
}

namespace
{
void SortPerformerRefsByAxis(std::vector<PerformerRef>& members, int axis)
{
    // Members whose performer is gone go last, in their order; the rest are strictly sorted.
    auto gone = std::stable_partition(members.begin(), members.end(),
                                      [](const PerformerRef& member) { return member.performer != nullptr; });
    // The comparison dereferences the performers without a test, which works only because the
    // range ends where the members without one begin. Equal coordinates keep their order.
    std::stable_sort(members.begin(), gone, [axis](const PerformerRef& a, const PerformerRef& b) {
        return a.performer->GetPosition()[axis] < b.performer->GetPosition()[axis];
    });
}

void OrderPerformerRefsAB(std::vector<PerformerRef>& members, bool loop)
{
    // With fewer than three members both orders equal the present one. A B C D E becomes A C E B D
    // when straight and A C E D B when looped.
    if (members.size() < 3)
        return;
    std::vector<PerformerRef> ordered;
    ordered.reserve(members.size());
    for (size_t i = 0; i < members.size(); i += 2)
        ordered.push_back(members[i]);
    std::vector<PerformerRef> odd;
    for (size_t i = 1; i < members.size(); i += 2)
        odd.push_back(members[i]);
    if (loop)
        std::reverse(odd.begin(), odd.end());
    ordered.insert(ordered.end(), odd.begin(), odd.end());
    members.swap(ordered);
}
} // namespace

void PerformerGroup::SortHorizontal()
{
    SortPerformerRefsByAxis(members, 0);
}

void PerformerGroup::SortVertical()
{
    SortPerformerRefsByAxis(members, 1);
}

void PerformerGroup::OrderABStraight()
{
    OrderPerformerRefsAB(members, false);
}

void PerformerGroup::OrderABLoop()
{
    OrderPerformerRefsAB(members, true);
}
