/*
 * Alternates between splitting a subset off as a set and merging a set into the one before it,
 * updating set and subset each time to name the place where the subset now stands. The split
 * leaves a group of the subset's performers, to which the next merge crops it. Structure records,
 * if kept, are begun before the step and ended after it, and their Leave and Arrive then enclose
 * each conversion.
 */
#include "undo/UAConvertSetToSubset.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "undo/SetStructureRecord.h"
#include "undo/UndoHelpers.h"

UAConvertSetToSubset::UAConvertSetToSubset(int set, int subset, bool splitNext, bool isHalt, PerformerGroup* group,
                                           bool records)
    : set(set), subset(subset), splitNext(splitNext), isHalt(isHalt), group(group),
      holder(splitNext ? set : set - 1), merges(splitNext)
{
    // The step is about to merge the set after this one, so its start time is read while that set
    // still exists; the split gives it back.
    if (splitNext)
        setTime = static_cast<int>(DrillSetListSingleton::Instance()->GetTimelineModel().GetTimeOfCount(set + 1, 1));
    if (records)
    {
        structure = std::make_unique<SetStructureRecord>();
        // Split, the set after the holder is the one split off.
        structure->Begin(holder - 1, merges ? holder + 2 : holder + 1);
    }
}

UAConvertSetToSubset::~UAConvertSetToSubset() = default;

void UAConvertSetToSubset::StepDone()
{
    if (!structure || structure->IsEnded())
        return;
    // With holder 3 and set 4 merged into it, sets 2 to 5 become 2 to 4, paired 2-2, 3-3 and 5-4.
    // Set 4 gets no pair, and a holder of 1 has no set before it to pair.
    SetRecordChange::SetPairs pairs;
    if (holder > 1)
        pairs.emplace_back(holder - 1, holder - 1);
    pairs.emplace_back(holder, holder);
    if (merges)
        pairs.emplace_back(holder + 2, holder + 1);
    else
        pairs.emplace_back(holder + 1, holder + 2);
    structure->End(holder - 1, merges ? holder + 1 : holder + 2, std::move(pairs));
}

void UAConvertSetToSubset::HandleUndo()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    TimelineModel& timeline = setList->GetTimelineModel();
    StepDone();
    if (structure)
        structure->Leave();
    setList->SetCurrentSetAndSubset(set, subset, 0);
    if (splitNext)
    {
        group.reset(roster->CreateGroupOfSubset(set, subset));
        setList->ConvertSubsetToSet(-1, -1);
        ++set;
        subset = 0;
        setList->GetSetTimes().SetSetTime(set, setTime);
        timeline.CalculateSetAndCount();
        if (timeline.IsUsingMusicTempo())
        {
            // Both sets beside the new boundary need a tempo that fits the set times just
            // recalculated.
            timeline.CalculateTempoForSet(set - 1);
            timeline.CalculateTempoForSet(set);
        }
    }
    else
    {
        if (setTime == -1)
            setTime = static_cast<int>(timeline.GetTimeOfCount(set, 1));
        DrillSet* previous = zeq::undo::FindSet(set - 1);
        // Read before the merge adds to it: a previous set with subsets 0 and 1 gives 2, the place
        // of the first merged subset.
        subset = previous ? previous->GetNumberOfSubsets() : 0;
        setList->ConvertSetToSubset(set, isHalt);
        --set;
        if (group)
            roster->CropSubsetToGroup(group.get(), set, subset);
    }
    if (structure)
    {
        // Before the records arrive: the change then takes those performers as they are left.
        if (!splitNext)
            zeq::undo::DropJoinObjectOfPerformersAddedSince(
                *structure, set, DrillSetListSingleton::Instance()->GetSetCountForSubset(set, subset, 0));
        structure->Arrive();
    }
    splitNext = !splitNext;
}
