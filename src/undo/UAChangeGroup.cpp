#include "undo/UAChangeGroup.h"

#include "drill/Groups.h"
#include "drill/ObjectGroup.h"
#include "platform/Log.h"

namespace uachangegroup_detail
{
std::unique_ptr<ObjectGroup> CopyOfGroup(const Group& source)
{
    auto copy = std::make_unique<ObjectGroup>(std::string(), false, false, false);
    *static_cast<Group*>(copy.get()) = source;
    return copy;
}
} // namespace uachangegroup_detail

UAChangeGroup::UAChangeGroup(Groups* groupList, Group* group, const std::string& nameAfterEdit) : list(groupList)
{
    if (!group)
        return;
    stored = uachangegroup_detail::CopyOfGroup(*group);
    liveName = nameAfterEdit.empty() ? group->GetName() : nameAfterEdit;
}

UAChangeGroup::~UAChangeGroup() = default;

void UAChangeGroup::HandleUndo()
{
    Groups* groupList = list.Resolve();
    Group* group = groupList && stored ? groupList->GetGroupByName(liveName) : nullptr;
    if (!group)
    {
        ZLOG_WARNING("UAChangeGroup::HandleUndo", "group %s is no longer in its list", liveName);
        return;
    }
    std::unique_ptr<ObjectGroup> temporary = uachangegroup_detail::CopyOfGroup(*group);
    *group = *stored;
    *static_cast<Group*>(stored.get()) = *temporary;
    liveName = group->GetName();
}
