#include "undo/UACreateGroup.h"

#include <algorithm>

#include "drill/Groups.h"
#include "drill/ObjectGroup.h"
#include "drill/Performer.h"
#include "platform/Log.h"
#include "undo/UndoHelpers.h"

namespace uacreategroup_detail
{
std::unique_ptr<ObjectGroup> CopyOfCreatedGroup(const Group& source)
{
    auto copy = std::make_unique<ObjectGroup>(std::string(), false, false, false);
    *static_cast<Group*>(copy.get()) = source;
    return copy;
}

// The selection's name is no group of the drill: it comes and goes with every click, and places
// among the names are counted without it.
constexpr const char* kSelection = "SELECTION";

// Where the member holds the name among its group names, the selection's left out; -1 for nowhere.
int PlaceOfName(const Performer& member, const std::string& name)
{
    int place = 0;
    for (const std::string& held : member.GetGroupNames())
    {
        if (held == name)
            return place;
        if (held != kSelection)
            ++place;
    }
    return -1;
}

// Copying the group back gave the member the name at the end of its names: the names after the
// place it had go after it again, in their order.
void PutNameBackAt(Performer& member, const std::string& name, int place)
{
    const std::vector<std::string> names = member.GetGroupNames();
    if (place < 0 || std::find(names.begin(), names.end(), name) == names.end())
        return;
    int before = 0;
    for (const std::string& held : names)
    {
        if (held == name || held == kSelection)
            continue;
        if (before++ < place)
            continue;
        member.RemoveGroupName(held);
        member.AddGroupName(held);
    }
}
} // namespace uacreategroup_detail

UACreateGroup::UACreateGroup(Groups* groupList, Group* group, bool present)
    : list(groupList), name(group ? group->GetName() : std::string()), present(present)
{
    if (!present && group)
    {
        copy = uacreategroup_detail::CopyOfCreatedGroup(*group);
        index = groupList ? groupList->IndexOf(name) : -1;
        prv_RecordNamePlaces(*group);
    }
}

void UACreateGroup::prv_RecordNamePlaces(const Group& group)
{
    namePlaces.clear();
    for (int i = 0; i < group.GetSize(); ++i)
    {
        std::shared_ptr<Performer> member = std::dynamic_pointer_cast<Performer>(group.GetMemberAt(i));
        if (const int place = member ? uacreategroup_detail::PlaceOfName(*member, name) : -1; place >= 0)
            namePlaces.emplace_back(member, place);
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
        prv_RecordNamePlaces(*live);
        // A member that a group of the same name in another list holds keeps the name where it
        // had it (GroupNames.h).
        groupList->DeleteGroup(name, false);
    }
    else if (copy)
    {
        zeq::undo::DropMembersGoneFromRoster(*copy);
        groupList->CopyGroup(copy.get(), name);
        groupList->MoveGroup(name, index);
        for (const auto& [member, place] : namePlaces)
            if (std::shared_ptr<Performer> performer = member.lock())
                uacreategroup_detail::PutNameBackAt(*performer, name, place);
    }
    present = !present;
}
