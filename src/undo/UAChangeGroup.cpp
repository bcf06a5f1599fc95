#include "undo/UAChangeGroup.h"

#include "drill/GroupData.h"
#include "drill/GroupableObject.h"
#include "drill/Groups.h"
#include "drill/ObjectGroup.h"
#include "platform/Log.h"
#include "undo/UndoHelpers.h"

namespace uachangegroup_detail
{
std::unique_ptr<ObjectGroup> CopyOfGroup(const Group& source)
{
    auto copy = std::make_unique<ObjectGroup>(std::string(), false, false, false);
    *static_cast<Group*>(copy.get()) = source;
    return copy;
}

bool SameMembers(const Group& a, const Group& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i)
    {
        const auto first = a.GetMemberAt(i);
        const auto second = b.GetMemberAt(i);
        if (!first || !second || first->GetName() != second->GetName())
            return false;
    }
    return true;
}
} // namespace uachangegroup_detail

UAChangeGroup::UAChangeGroup(Groups* groupList, Group* group, const std::string& nameAfterEdit) : list(groupList)
{
    if (!group)
        return;
    stored = uachangegroup_detail::CopyOfGroup(*group);
    liveName = nameAfterEdit.empty() ? group->GetName() : nameAfterEdit;
}

UAChangeGroup::~UAChangeGroup()
{
    // The stored copy's members are live performers: letting it go must not take the group's name
    // from them.
    if (stored)
        stored->SetShouldPop(false);
}

void UAChangeGroup::HandleUndo()
{
    Groups* groupList = list.Resolve();
    Group* group = groupList && stored ? groupList->GetGroupByName(liveName) : nullptr;
    if (!group)
    {
        ZLOG_WARNING("UAChangeGroup::HandleUndo", "group %s is no longer in its list", liveName);
        return;
    }
    // Performers deleted since the step are no members to give back.
    zeq::undo::DropMembersGoneFromRoster(*stored);
    if (uachangegroup_detail::SameMembers(*group, *stored))
    {
        // A rename or a colour: the fields alone are swapped, and the members keep their group
        // names in their order, the group's own renamed in place.
        const GroupData live = group->GetGroupData();
        const GroupData before = stored->GetGroupData();
        group->Rename(before.name);
        group->CopyFromGroupData(before);
        stored->CopyFromGroupData(live);
    }
    else
    {
        std::unique_ptr<ObjectGroup> temporary = uachangegroup_detail::CopyOfGroup(*group);
        *group = *stored;
        // The copies' members are live performers: emptying a copy must not take names from them.
        stored->SetShouldPop(false);
        *static_cast<Group*>(stored.get()) = *temporary;
        temporary->SetShouldPop(false);
        // Copying the members in records no names: the members carry the group's name again.
        if (group->GetShouldPop())
            for (int i = 0; i < group->GetSize(); ++i)
                if (const auto member = group->GetMemberAt(i))
                    member->AddGroupName(group->GetName());
    }
    liveName = group->GetName();
}
