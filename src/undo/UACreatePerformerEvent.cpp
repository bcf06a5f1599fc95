#include "undo/UACreatePerformerEvent.h"

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountEvent.h"
#include "ensemble/CountObject.h"
#include "ensemble/MotionControl.h"
#include "undo/UndoHelpers.h"

UACreatePerformerEvent::UACreatePerformerEvent(int set, int count, PerformerGroup* group, const CountEvent* event,
                                               bool eventPresent)
    : names(zeq::undo::NamesOfGroup(group)), set(set), count(count), eventPresent(eventPresent),
      event(event ? event->Clone() : nullptr)
{
}

UACreatePerformerEvent::UACreatePerformerEvent(int set, int count, const std::shared_ptr<Performer>& performer,
                                               const CountEvent* event, bool eventPresent)
    : set(set), count(count), eventPresent(eventPresent), event(event ? event->Clone() : nullptr)
{
    if (performer)
        names.push_back(performer->GetName());
}

UACreatePerformerEvent::~UACreatePerformerEvent() = default;

namespace uacreateperformerevent_detail
{
// The event of that type stored at exactly that count of the performer's set, or null.
// The count events of the performer's set, or null.
CountControl* CountsOf(const Performer& performer, int set)
{
    if (set < 1 || set > performer.GetNumberOfSets())
        return nullptr;
    MotionControl* motion = performer.GetSetData(set)->GetMotionControl();
    return motion ? &motion->GetCountControl() : nullptr;
}

const CountEvent* EventAtExactly(const Performer& performer, int set, int count, int type)
{
    const CountControl* events = CountsOf(performer, set);
    CountObject* object = events ? events->GetCountObject(count) : nullptr;
    return object != nullptr ? object->GetEvent(type) : nullptr;
}
} // namespace uacreateperformerevent_detail

UACreatePerformerEvent* UACreatePerformerEvent::ForWrite(int set, int count, const std::shared_ptr<Performer>& performer,
                                                         const CountEvent& event)
{
    auto* action = new UACreatePerformerEvent(set, count, performer, &event, true);
    action->keepsReplaced = true;
    const CountEvent* before =
        performer ? uacreateperformerevent_detail::EventAtExactly(*performer, set, count, event.GetType()) : nullptr;
    for (std::size_t i = 0; i < action->names.size(); ++i)
        action->replaced.emplace_back(before ? before->Clone() : nullptr);
    action->objectBefore = performer && uacreateperformerevent_detail::CountsOf(*performer, set) &&
                           uacreateperformerevent_detail::CountsOf(*performer, set)->GetCountObject(count) != nullptr;
    return action;
}

void UACreatePerformerEvent::SetEvent(const CountEvent& replacement)
{
    event.reset(replacement.Clone());
}

const CountEvent* UACreatePerformerEvent::GetReplaced(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= replaced.size())
        return nullptr;
    return replaced[static_cast<std::size_t>(index)].get();
}

void UACreatePerformerEvent::HandleUndo()
{
    if (event)
    {
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(names[i]);
            if (!performer)
                continue;
            if (eventPresent)
            {
                // The event replaced takes the written one's place among the count's events (a
                // count object keeps its events in order, as the saved drill does).
                if (keepsReplaced && i < replaced.size() && replaced[i])
                    performer->AddCountEvent(set, count, replaced[i]->Clone());
                else
                {
                    performer->DeleteCountEvent(set, count, event->GetType());
                    // The count object the write found, empty of other events, stays (a set's
                    // count 0 holds one).
                    CountControl* events = uacreateperformerevent_detail::CountsOf(*performer, set);
                    if (objectBefore && events && !events->GetCountObject(count))
                        events->StoreObject(count, std::make_unique<CountObject>(static_cast<std::int16_t>(count)));
                }
            }
            else
                performer->AddCountEvent(set, count, event->Clone());
        }
    }
    eventPresent = !eventPresent;
}
