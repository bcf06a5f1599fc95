/*
 * Exchanges whole lists of set times on the timeline, then recalculates sets and counts, runs the
 * derived class's hook and refreshes the position, in that order.
 */
#include "undo/UAAddSetTime.h"

#include "ensemble/TimelineModel.h"

UAAddSetTime::UAAddSetTime(TimelineModel* timeline, std::vector<int> before, std::vector<int> after)
    : UAAddSetTime(wxS("UndoAction"), timeline, std::move(before), std::move(after))
{
}

UAAddSetTime::UAAddSetTime(const wxString& type, TimelineModel* timeline, std::vector<int> before,
                           std::vector<int> after)
    : UndoAction(type), timeline(timeline), before(std::move(before)), after(std::move(after))
{
}

void UAAddSetTime::HandleUndo()
{
    if (!timeline)
        return;
    const std::vector<int>& current = timeline->GetSetTimes();
    // Given before {0, 500} and after {0, 900}, a timeline at {0, 500} gets after; two equal lists
    // give before.
    if (current == after || current != before)
        timeline->SetSetTimes(before);
    else
        timeline->SetSetTimes(after);
    timeline->CalculateSetAndCount();
    prv_AfterLayout();
    timeline->RefreshCurrentPosition();
}
