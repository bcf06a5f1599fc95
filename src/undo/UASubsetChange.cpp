#include "undo/UASubsetChange.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "undo/UndoHelpers.h"

UASubsetChange::UASubsetChange(const Subset* subset, int set, int subsetIndex)
    : stored(std::make_unique<Subset>()), set(set), subsetIndex(subsetIndex)
{
    if (subset)
        stored->CopyFrom(*subset);
}

namespace
{
// A copy of a subset is not the drill's: when it drops its groups (replaced or deleted) it takes no
// group names from the performers, which the live subset's groups may give them.
void LetGroupsGoQuietly(Subset& copy)
{
    copy.GetPerformerGroups().SetShouldPop(false, true);
}
} // namespace

UASubsetChange::~UASubsetChange()
{
    if (stored)
        LetGroupsGoQuietly(*stored);
}

void UASubsetChange::HandleUndo()
{
    DrillSet* drillSet = zeq::undo::FindSet(set);
    if (!drillSet || !drillSet->IsValidSubset(subsetIndex))
    {
        ZLOG_ERROR("UASubsetChange::HandleUndo", "subset (%i, %i) does not exist", set, subsetIndex);
        return;
    }
    Subset* live = drillSet->GetSubset(subsetIndex);
    auto temporary = std::make_unique<Subset>();
    temporary->CopyFrom(*live);
    // Copies keep each form's flag for telling its performers when it goes, so the forms put back
    // are as live as the ones they replace.
    live->CopyFrom(*stored);
    zeq::undo::DropGroupMembersGoneFromRoster(*live);
    LetGroupsGoQuietly(*stored);
    stored->CopyFrom(*temporary);
    LetGroupsGoQuietly(*temporary);

    zeq::undo::RefreshPrintPageTextBoxes("UASubsetChange::HandleUndo");
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    // A set given back fewer counts than the count the location stands at: the location goes to its
    // last count, as a change of the set's counts takes it.
    const int counts = drillSet->GetCounts();
    if (setList->GetCurrentSet() == set && setList->GetCurrentCount() >= counts && counts > 0)
        setList->SetCurrentSetAndCount(set, counts - 1);
    TimelineModel& timeline = setList->GetTimelineModel();
    timeline.CalculateSetAndCount();
    timeline.RefreshCurrentPosition();
}
