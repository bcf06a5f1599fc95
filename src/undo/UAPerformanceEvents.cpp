/*
 * Walks each performer of a group through the sets and counts of a range and turns every count
 * event found into a child action, which HandleUndo then runs together. The events are read from
 * the live performers, so the action has to be built before they go.
 */
#include "undo/UAPerformanceEvents.h"

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountObject.h"
#include "ensemble/MotionControl.h"
#include "undo/UACreatePerformerEvent.h"

UAPerformanceEvents::UAPerformanceEvents(const DrillLocation& first, const DrillLocation& second,
                                         PerformerGroup* group)
    : start(second < first ? second : first), end(second < first ? first : second)
{
    prv_Record(group);
}

UAPerformanceEvents::~UAPerformanceEvents() = default;

void UAPerformanceEvents::prv_Record(PerformerGroup* group)
{
    // Made before the null check, so a null group gives an empty action.
    events = std::make_unique<UAMultipleUndos>();
    if (!group)
        return;
    for (const PerformerRef& member : group->GetMembers())
    {
        const std::shared_ptr<Performer>& performer = member.performer;
        if (!performer)
            continue;
        for (int set = start.GetSet(); set <= end.GetSet(); ++set)
        {
            PerformerSetData* data = performer->GetSetData(set);
            MotionControl* motion = data ? data->GetMotionControl() : nullptr;
            if (!motion)
                continue;
            const CountControl& control = motion->GetCountControl();
            const int last = control.GetLastCount();
            for (int count = 0; count <= last; ++count)
            {
                // Both ends are inclusive, and counts are cut only in the first and last set: from
                // set 2 count 4 to set 4 count 3, set 2 gives counts 4 and up, set 3 all, set 4
                // counts 0 to 3.
                if (set == start.GetSet() && count < start.GetCount())
                    continue;
                if (set == end.GetSet() && count > end.GetCount())
                    continue;
                CountObject* object = control.GetCountObject(count);
                if (!object)
                    continue;
                for (CountEvent* event : object->GetEvents())
                    if (event)
                        events->Add(new UACreatePerformerEvent(set, count, performer, event, false));
            }
        }
    }
}

void UAPerformanceEvents::HandleUndo()
{
    if (events)
        events->HandleUndo();
}
