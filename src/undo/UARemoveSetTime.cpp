/*
 * Hands both lists to UAAddSetTime and adds one step of its own, ApplySetTimes, through
 * prv_AfterLayout.
 */
#include "undo/UARemoveSetTime.h"

#include "ensemble/TimelineModel.h"

UARemoveSetTime::UARemoveSetTime(TimelineModel* timeline, std::vector<int> before, std::vector<int> after)
    : UAAddSetTime(wxS("UARemoveSetTime"), timeline, std::move(before), std::move(after))
{
}

void UARemoveSetTime::prv_AfterLayout()
{
    timeline->ApplySetTimes();
}
