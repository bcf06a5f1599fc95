/*
 * Carries a change of a mark's selected state over to the selected-event counts of the performers
 * in the group named after its type.
 */
#include "ensemble/PerformanceEventRect.h"

#include "drill/Group.h"
#include "drill/Performer.h"
#include "ensemble/PerformanceEventTally.h"
#include "platform/Log.h"

PerformanceEventRect::PerformanceEventRect(const std::string& typeName, int type, const wxRect& rect,
                                           PerformanceEventTally* tally)
    : rect(rect), typeName(typeName), type(type), tally(tally)
{
}

// The group is reached through the tally, so the tally must still exist when a selected mark is
// deselected.
PerformanceEventRect& PerformanceEventRect::SetSelected(bool value)
{
    if (value != selected)
    {
        if (!tally)
            ZLOG_ERROR("PerformanceEventRect::SetSelected", "PerformanceEventRect::SetSelected _parent->_groups does not exist");
        else if (const Group* group = tally->GetGroups().GetGroupByName(typeName))
        {
            for (int i = 0; i < group->GetSize(); ++i)
            {
                const std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
                if (!performer)
                    continue;
                if (value)
                    performer->IncrementSelectedEventCount();
                else
                    performer->DecrementSelectedEventCount();
            }
        }
    }
    // Stored even when no tally or group was found, in which case no count has moved.
    selected = value;
    return *this;
}
