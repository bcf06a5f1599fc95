#include "undo/UACreateGroup.h"

#include "drill/Groups.h"
#include "drill/ObjectGroup.h"

namespace
{
std::unique_ptr<ObjectGroup> CopyOfCreatedGroup(const Group& source)
{
    auto copy = std::make_unique<ObjectGroup>(std::string(), false, false, false);
    *static_cast<Group*>(copy.get()) = source;
    return copy;
}
} // namespace

UACreateGroup::UACreateGroup(Groups* groupList, Group* group, bool present)
    : groupList(groupList), liveGroup(present ? group : nullptr), present(present)
{
    if (!present && group)
        copy = CopyOfCreatedGroup(*group);
}

UACreateGroup::~UACreateGroup() = default;

void UACreateGroup::HandleUndo()
{
    if (!groupList)
        return;
    if (present)
    {
        const Group* source = copy ? static_cast<const Group*>(copy.get()) : liveGroup;
        if (source)
        {
            std::unique_ptr<ObjectGroup> fresh = CopyOfCreatedGroup(*source);
            groupList->DeleteGroup(fresh->GetName(), false);
            copy = std::move(fresh);
        }
        // The live group is gone; only the copy is used from here on.
        liveGroup = nullptr;
    }
    else if (copy)
    {
        groupList->CopyGroup(copy.get(), copy->GetName());
    }
    present = !present;
}
