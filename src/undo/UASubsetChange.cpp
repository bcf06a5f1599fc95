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

UASubsetChange::~UASubsetChange() = default;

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
    live->CopyFrom(*stored);
    stored->CopyFrom(*temporary);

    zeq::undo::RefreshPrintPageTextBoxes("UASubsetChange::HandleUndo");
    TimelineModel& timeline = DrillSetListSingleton::Instance()->GetTimelineModel();
    timeline.CalculateSetAndCount();
    timeline.RefreshCurrentPosition();
}
