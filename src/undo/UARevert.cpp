/*
 * Records the group's dots and the subsets a revert will change, then switches between the
 * recorded and the reverted drill. prv_Record walks from end towards start and has to run before
 * the revert, as it reads the live drill; the constructor calls it for the first revert,
 * HandleUndo for each redo. Undo takes back the subsets that members had been given, then restores
 * the subset copies and the dots.
 */
#include "undo/UARevert.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "undo/UAMovePerformer.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoHelpers.h"

UARevert::UARevert(const DrillLocation& start, const DrillLocation& end, PerformerGroup* group, bool stepThrough)
    : names(zeq::undo::NamesOfGroup(group)), stepThrough(stepThrough), start(start), end(end)
{
    prv_Record(group);
}

void UARevert::prv_Record(PerformerGroup* group)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const bool sameSubset = start.GetSet() == end.GetSet() && start.GetSubset() == end.GetSubset();
    if (start == end)
        stepThrough = false;
    subsetChanges = std::make_unique<UAMultipleUndos>();
    dots = std::make_unique<UAMultipleUndos>();
    missingSubsets.clear();

    // With end in set 1 and start at set 3, subset 0, the walk goes forwards from end and stops
    // short of set 3.
    const bool forwards = end < start;
    int set = end.GetSet();
    int subset = end.GetSubset();
    for (;;)
    {
        if (DrillSet* drillSet = zeq::undo::FindSet(set))
            if (drillSet->IsValidSubset(subset))
                subsetChanges->Add(new UASubsetChange(drillSet->GetSubset(subset), set, subset));
        // Subset 0 is never listed as lacking, so undo takes no performer out of it.
        if (subset > 0 && group)
        {
            std::vector<std::string> lacking;
            for (const PerformerRef& member : group->GetMembers())
                if (member.performer && !member.performer->HasSubset(set, subset))
                    lacking.push_back(member.performer->GetName());
            missingSubsets.emplace_back(lacking, DrillLocation(set, 0, subset));
        }
        dots->Add(new UAMovePerformer(set, subset, group));
        // Without the sameSubset test a walk that begins in start's own subset would not meet it
        // again and would run to an end of the drill.
        if (!stepThrough || sameSubset)
            break;
        int nextSet = set;
        int nextSubset = subset;
        if (forwards)
            setList->GetNextSubset(set, subset, &nextSet, &nextSubset);
        else
            setList->GetPreviousSubset(set, subset, &nextSet, &nextSubset);
        // The walk ends at the start location, which is not visited, or at either end of the drill.
        if ((nextSet == start.GetSet() && nextSubset == start.GetSubset()) || (nextSet == set && nextSubset == subset))
            break;
        set = nextSet;
        subset = nextSubset;
    }
    // Building the action thus also moves the current location to end.
    setList->SetCurrentSetAndSubset(end.GetSet(), end.GetSubset(), 0);
}

void UARevert::HandleUndo()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (reverted)
    {
        for (const auto& [lacking, location] : missingSubsets)
        {
            std::unique_ptr<PerformerGroup> group = zeq::undo::GroupOfNames(lacking);
            roster->RemoveGroupFromSubset(group.get(), location.GetSet(), location.GetSubset());
        }
        subsetChanges->HandleUndo();
        dots->HandleUndo();
    }
    else
    {
        // The group is found by name again and recorded anew, so the next undo restores the drill
        // as it was just before this redo.
        std::unique_ptr<PerformerGroup> group = zeq::undo::GroupOfNames(names);
        roster->AddGroupToSelection(group.get(), true);
        prv_Record(group.get());
        DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(end.GetSet(), end.GetSubset(), 0);
        roster->RevertSelectionTo(start.GetSet(), start.GetSubset(), stepThrough);
    }
    reverted = !reverted;
}
