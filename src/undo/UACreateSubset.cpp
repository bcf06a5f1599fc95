#include "undo/UACreateSubset.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "undo/GroupNamesRecord.h"
#include "undo/SetRecordChange.h"
#include "undo/UAChangePath.h"
#include "undo/UAMovePerformer.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoHelpers.h"

UACreateSubset::UACreateSubset(int set, int subset, int startCount, bool subsetPresent, bool records)
    : set(set), subset(subset), startCount(startCount), subsetPresent(subsetPresent)
{
    if (subsetPresent)
    {
        std::unique_ptr<PerformerGroup> group(PerformerListSingleton::Instance()->CreateGroupOfSubset(set, subset - 1));
        pathAction = std::make_unique<UAChangePath>(set, subset - 1, group.get(), false);
    }
    else
    {
        prv_RecordSubset();
    }
    if (records)
    {
        setData = std::make_unique<SetRecordChange>();
        setData->BeginForEveryone(set, set, false);
        // The step makes the subset (it is there once the step is done) or takes it away.
        setData->RenumberSubsetsAfter(set, subsetPresent ? 1 : 0, subset);
        groupNames = std::make_unique<GroupNamesRecord>();
        groupNames->Begin();
    }
}

UACreateSubset::~UACreateSubset() = default;

void UACreateSubset::StepDone()
{
    if (setData && !setData->IsEnded())
    {
        setData->End();
        groupNames->End();
    }
}

void UACreateSubset::prv_RecordSubset()
{
    dotsAction.reset();
    std::unique_ptr<PerformerGroup> group(PerformerListSingleton::Instance()->CreateGroupOfSubset(set, subset));
    if (group && !group->IsEmpty())
        dotsAction = std::make_unique<UAMovePerformer>(set, subset, group.get());
    subsetAction.reset();
    if (DrillSet* drillSet = zeq::undo::FindSet(set))
        if (drillSet->IsValidSubset(subset))
            subsetAction = std::make_unique<UASubsetChange>(drillSet->GetSubset(subset), set, subset);
}

void UACreateSubset::HandleUndo()
{
    StepDone();
    if (setData)
    {
        setData->Leave();
        groupNames->Leave();
    }
    // The performers the paths recorded before the split are given back to, to be placed at the
    // set's start once the records are back.
    std::vector<std::shared_ptr<Performer>> onPaths;
    const bool pathsByRecords = subsetPresent && pathAction && setData;
    if (subsetPresent)
    {
        prv_RecordSubset();
        DrillSetListSingleton::DeleteSet(set, subset, false, true);
        // The records of the set give the paths back below: putting them back here as well would
        // only be written over.
        if (pathsByRecords)
            onPaths = pathAction->ApplyAroundPaths();
        else if (pathAction)
            pathAction->ApplyPaths(false);
    }
    else if (DrillSetListSingleton::InsertSubsetAt(set, subset, startCount))
    {
        if (subsetAction)
            subsetAction->HandleUndo();
        if (dotsAction)
            dotsAction->HandleUndo();
    }
    if (setData)
    {
        setData->Arrive();
        groupNames->Arrive();
    }
    if (pathsByRecords)
    {
        for (const std::shared_ptr<Performer>& performer : onPaths)
            performer->MoveToCount(set, 0);
        PerformerListSingleton::Instance()->UpdateSelectionWidgets(true, true);
        zeq::undo::RefreshDrillView();
    }
    subsetPresent = !subsetPresent;
}
