/*
 * Turns a group list's address into a place that can be looked up again. The constructor compares
 * the pointer with the roster's list, then with the list of each subset, and keeps the raw pointer
 * if none matches. Resolve looks the place up afresh on each call, so it follows set and subset
 * numbers, not the original object.
 */
#include "undo/GroupListLocation.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "undo/UndoHelpers.h"

GroupListLocation::GroupListLocation(Groups* list)
{
    if (!list)
        return;
    if (list == &PerformerListSingleton::Instance()->GetPerformerGroups())
    {
        kind = Kind::kNamed;
        return;
    }
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    // Sets count from 1, subsets from 0.
    for (int s = 1; s <= setList->GetNumberOfSets(); ++s)
    {
        DrillSet* drillSet = setList->GetDrillSetAt(s);
        for (int k = 0; drillSet && k < drillSet->GetNumberOfSubsets(); ++k)
            if (&drillSet->GetSubset(k)->GetPerformerGroups() == list)
            {
                kind = Kind::kSubset;
                set = s;
                subset = k;
                return;
            }
    }
    kind = Kind::kOther;
    other = list;
}

Groups* GroupListLocation::Resolve() const
{
    switch (kind)
    {
    case Kind::kNamed:
        return &PerformerListSingleton::Instance()->GetPerformerGroups();
    case Kind::kSubset:
    {
        // The set or subset may be gone since the constructor ran.
        DrillSet* drillSet = zeq::undo::FindSet(set);
        if (!drillSet || !drillSet->IsValidSubset(subset))
            return nullptr;
        return &drillSet->GetSubset(subset)->GetPerformerGroups();
    }
    case Kind::kOther:
        return other;
    case Kind::kNone:
        break;
    }
    return nullptr;
}
