#include "undo/UAChangeGroup.h"

#include "drill/ObjectGroup.h"

namespace
{
std::unique_ptr<ObjectGroup> CopyOfGroup(const Group& source)
{
    auto copy = std::make_unique<ObjectGroup>(std::string(), false, false, false);
    *static_cast<Group*>(copy.get()) = source;
    return copy;
}
} // namespace

UAChangeGroup::UAChangeGroup(Group* group) : group(group)
{
    if (group)
        stored = CopyOfGroup(*group);
}

UAChangeGroup::~UAChangeGroup() = default;

void UAChangeGroup::HandleUndo()
{
    if (!group || !stored)
        return;
    std::unique_ptr<ObjectGroup> temporary = CopyOfGroup(*group);
    *group = *stored;
    *static_cast<Group*>(stored.get()) = *temporary;
}
