#include "drill/GroupNames.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Groups.h"
#include "drill/Performer.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"

namespace groupnames_detail
{
bool InList(const Groups& list, const Group* group)
{
    for (int i = 0; i < list.GetNumberOfGroups(); ++i)
        if (list.GetGroupAt(i) == group)
            return true;
    return false;
}

// The group stands in the roster's list or in a subset's of the drill. Only the singletons that
// exist are asked (none is made while one is destroyed); the sets and subsets leave their lists
// before they are destroyed, so the walk meets none half gone.
bool IsGroupOfTheDrill(const Group* group)
{
    if (PerformerListSingleton* roster = PerformerListSingleton::ExistingInstance())
        if (InList(roster->GetPerformerGroups(), group))
            return true;
    DrillSetListSingleton* sets = DrillSetListSingleton::ExistingInstance();
    for (int s = 1; sets && s <= sets->GetNumberOfSets(); ++s)
    {
        const DrillSet* set = sets->GetDrillSetAt(s);
        for (int k = 0; set && k < set->GetNumberOfSubsets(); ++k)
            if (const Subset* subset = set->GetSubset(k);
                subset && InList(subset->GetPerformerGroups(), group))
                return true;
    }
    return false;
}
} // namespace groupnames_detail

namespace zeq::groups
{
bool HeldByGroupNamed(const GroupableObject& member, const std::string& name, const Group* leaving)
{
    // Only performers carry group names.
    if (!dynamic_cast<const Performer*>(&member))
        return false;
    // The member's own groups first: another group of that name rarely holds it, and only then are
    // the drill's lists asked.
    for (const Group* group : member.GetGroups())
        if (group != leaving && group->GetShouldPop() && group->GetName() == name &&
            groupnames_detail::IsGroupOfTheDrill(group))
            return true;
    return false;
}

void GiveUpGroupName(GroupableObject& member, const std::string& name, const Group* leaving)
{
    if (!HeldByGroupNamed(member, name, leaving))
        member.RemoveGroupName(name);
}

void RenameGroupName(GroupableObject& member, const std::string& from, const std::string& to,
                     const Group* renamed)
{
    if (HeldByGroupNamed(member, from, renamed))
        member.AddGroupName(to);
    else
        member.RenameGroupName(from, to);
}
} // namespace zeq::groups
