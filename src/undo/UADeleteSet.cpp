#include "undo/UADeleteSet.h"

#include <algorithm>

#include "drill/DrillLocation.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "drill/SetTimes.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/Log.h"
#include "undo/UACreateSubset.h"
#include "undo/UAMovePerformer.h"
#include "undo/SetStructureRecord.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoHelpers.h"

// The set's time is recorded from the music set times themselves (prv_RecordSet), whatever the
// caller hands in.
UADeleteSet::UADeleteSet(int set, int counts, int /*setTime*/, bool setPresent, bool mergeCounts)
    : set(set), counts(counts), setPresent(setPresent), mergeCounts(mergeCounts),
      swapsFirstSubsets(setPresent), addsSet(setPresent), structure(std::make_unique<SetStructureRecord>())
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    wasLast = set == setList->GetNumberOfSets();
    if (wasLast && set > 1)
        previousCounts = setList->GetCountsForSet(set - 1);
    if (mergeCounts)
    {
        const std::vector<int>& times = setList->GetSetTimes().GetSetTimes();
        hadSetTime = set >= 1 && set <= static_cast<int>(times.size());
        if (hadSetTime)
            storedSetTime = times[static_cast<size_t>(set - 1)];
    }
    if (setPresent)
    {
        // Add Set builds the action before it adds the set, and then makes the set after the
        // current one current.
        currentWithoutSet = setList->GetCurrentSet();
        currentWithSet = currentWithoutSet + 1;
        // The set before the new one's place and the set it pushes along.
        structure->Begin(set - 1, set);
    }
    else
    {
        // Delete Set deletes the current set.
        currentWithSet = set;
        prv_RecordSet();
        if (set == 1)
            bullPen.BeginAll();
        structure->Begin(set - 1, set + 1);
    }
}

UADeleteSet::~UADeleteSet() = default;

void UADeleteSet::StepDone()
{
    bullPen.End();
    if (dotsAction)
        dotsAction->BullPenDone();
    if (structure->IsEnded())
        return;
    SetRecordChange::SetPairs pairs;
    if (set > 1)
        pairs.emplace_back(set - 1, set - 1);
    // Added: the set it pushed along carries the next number. Deleted: the set after it carries
    // its number (the drill's start moves with the first set's number).
    if (addsSet)
        pairs.emplace_back(set, set + 1);
    else
        pairs.emplace_back(set + 1, set);
    structure->End(set - 1, addsSet ? set + 1 : set, std::move(pairs));
}

void UADeleteSet::prv_RecordSet()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();

    // The performers' dots, paths and count events in the set come back with the rest of their
    // records (the structure record); the places of those on forms (the bull pen's rows among
    // them) come back with their dots.
    dotsAction.reset();
    {
        std::unique_ptr<PerformerGroup> group(roster->CreateGroupOfSubset(set, 0));
        PerformerGroup onForms(std::string(), false, true);
        if (group)
            for (const PerformerRef& member : group->GetMembers())
                if (member.performer && !member.performer->GetFormName(set, 0).empty())
                    onForms.AddMember(member.performer);
        if (!onForms.IsEmpty())
            dotsAction = std::make_unique<UAMovePerformer>(set, 0, &onForms);
    }

    // Deleting the last set clears the subsets of the set before it: those are the ones to keep.
    const int target = wasLast ? set - 1 : set;
    subsetActions.clear();
    if (DrillSet* drillSet = zeq::undo::FindSet(target))
    {
        const int subsets = drillSet->GetNumberOfSubsets();
        for (int i = 1; i < subsets; ++i)
            subsetActions.push_back(
                std::make_unique<UACreateSubset>(target, i, setList->GetSetCountForSubset(target, i, 0), false, false));
    }

    lastSetSubsetActions.clear();
    if (DrillSet* drillSet = zeq::undo::FindSet(set); drillSet && wasLast)
        for (int i = 1; i < drillSet->GetNumberOfSubsets(); ++i)
            lastSetSubsetActions.push_back(
                std::make_unique<UACreateSubset>(set, i, setList->GetSetCountForSubset(set, i, 0), false, false));

    firstSubsetAction.reset();
    if (DrillSet* drillSet = zeq::undo::FindSet(set))
        firstSubsetAction = std::make_unique<UASubsetChange>(drillSet->GetSubset(0), set, 0);

}

void UADeleteSet::HandleUndo()
{
    ZLOG_STATUS("UADeleteSet::HandleUndo", "UADeleteSet::HandleUndo entered");
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    StepDone();
    structure->Leave();
    if (setPresent)
    {
        prv_RecordSet();
        // Once the deletion has run, its seats in the bull pen are recorded: it puts them back as
        // it made them, not as the first set would seat the rows now (a performer deleted since
        // may have ended a row before the dot another is to take).
        const bool seatsRecorded = bullPen.IsEnded();
        if (set == 1 && !seatsRecorded)
            bullPen.BeginAll();
        // The last set has no set after it to hand its first subset to.
        if (swapsFirstSubsets && set < setList->GetNumberOfSets() && !setList->SwapFirstSubsets(set, set + 1))
            ZLOG_ERROR("UADeleteSet::HandleUndo", "UADeleteSet::HandleUndo Swaping first subsets failed");
        // A set added after the last one goes without cutting that one to its first subset: it
        // was the last set before the step, with all its subsets (a drill read from a file).
        DrillSetListSingleton::DeleteSet(set, 0, mergeCounts, true, !addsSet, !seatsRecorded);
        if (dotsAction)
            dotsAction->BullPenDone();
        if (seatsRecorded)
            bullPen.Redo(*this);
        else
            bullPen.End();
        structure->Arrive();
        if (currentWithoutSet > 0)
            setList->SetCurrentSetAndCount(currentWithoutSet, 0);
    }
    else
    {
        ZLOG_STATUS("UADeleteSet::HandleUndo", "UADeleteSet::HandleUndo adding set %i back in", set);
        const int target = wasLast ? set - 1 : set;
        const int c = (wasLast && previousCounts > 0) ? previousCounts : counts;
        if (mergeCounts)
        {
            if (hadSetTime)
            {
                std::vector<int> times = setList->GetSetTimes().GetSetTimes();
                times.insert(times.begin() + std::min(set - 1, static_cast<int>(times.size())), storedSetTime);
                setList->GetSetTimes().SetSetTimes(std::move(times));
            }
            if (set - 1 > 0 && c > 0 && !wasLast)
                setList->SetCountsForSet(set - 1, setList->GetCountsForSet(set - 1) - c);
        }
        setList->SetCurrentSetAndCount(target, 0);
        // A set added after the last one comes back after it; a deleted last set is made again from
        // the set before it, which takes its place in the set list. The performers' records of
        // that set stay where they are, and the last set comes back after them: those of
        // performers added since are theirs to keep.
        if (wasLast)
        {
            setList->AddNewSet(8, target, false, false);
            PerformerListSingleton::Instance()->InsertSetForAll(8, target + 1);
        }
        else
            DrillSetListSingleton::AddSet(target);
        // Adding the set handed it the first subset of the set after it: that one keeps its own.
        if (!swapsFirstSubsets && !wasLast && target < setList->GetNumberOfSets())
        {
            setList->SwapFirstSubsets(target, target + 1);
            // The swap moves forms between these two sets only: those of the sets after them were
            // named for their places as the set was added.
            setList->GetDrillSetAt(target + 1)->RenumberForms(target + 1);
            setList->GetDrillSetAt(target)->RenumberForms(target);
        }
        if (c != -1)
            setList->SetCountsForSet(target, c);
        for (const auto& action : subsetActions)
        {
            action->HandleUndo();
            if (c != -1)
                setList->SetCountsForSet(target, c);
        }
        if (firstSubsetAction)
            firstSubsetAction->HandleUndo();
        // A deleted last set gets its counts back, then its later subsets. Made again from the
        // set before it, it took that set's counts with the deleted ones merged in, and so did
        // the paths of performers added since, which no record puts back.
        if (wasLast)
        {
            setList->SetCountsForSet(set, counts);
            for (const auto& action : lastSetSubsetActions)
                action->HandleUndo();
        }
        if (dotsAction)
            dotsAction->HandleUndo();
        structure->Arrive();
        bullPen.Undo(*this);
        setList->SetCurrentSetAndCount(currentWithSet, 0);
    }
    setPresent = !setPresent;
}
