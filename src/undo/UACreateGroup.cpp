#include "undo/UACreateGroup.h"

#include "drill/Groups.h"
#include "drill/ObjectGroup.h"
#include "platform/Log.h"

namespace uacreategroup_detail
{
std::unique_ptr<ObjectGroup> CopyOfCreatedGroup(const Group& source)
{
    auto copy = std::make_unique<ObjectGroup>(std::string(), false, false, false);
    *static_cast<Group*>(copy.get()) = source;
    return copy;
}
} // namespace uacreategroup_detail

UACreateGroup::UACreateGroup(Groups* groupList, Group* group, bool present)
    : list(groupList), name(group ? group->GetName() : std::string()), present(present)
{
    if (!present && group)
    {
        copy = uacreategroup_detail::CopyOfCreatedGroup(*group);
        index = groupList ? groupList->IndexOf(name) : -1;
    }
}

UACreateGroup::~UACreateGroup()
{
    // The copy's members are live performers: letting it go must not take the group's name from
    // them, which a group of that name elsewhere may have given them.
    if (copy)
        copy->SetShouldPop(false);
}

void UACreateGroup::HandleUndo()
{
    Groups* groupList = list.Resolve();
    if (!groupList || name.empty())
    {
        ZLOG_WARNING("UACreateGroup::HandleUndo", "the list of group %s is gone", name);
        return;
    }
    if (present)
    {
        Group* live = groupList->GetGroupByName(name);
        if (!live)
        {
            ZLOG_WARNING("UACreateGroup::HandleUndo", "group %s is no longer in its list", name);
            return;
        }
        if (copy)
            copy->SetShouldPop(false);
        copy = uacreategroup_detail::CopyOfCreatedGroup(*live);
        index = groupList->IndexOf(name);
        groupList->DeleteGroup(name, false);
    }
    else if (copy)
    {
        groupList->CopyGroup(copy.get(), name);
        groupList->MoveGroup(name, index);
    }
    present = !present;
}
