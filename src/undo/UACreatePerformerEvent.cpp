#include "undo/UACreatePerformerEvent.h"

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountEvent.h"
#include "ensemble/CountObject.h"
#include "ensemble/EventState.h"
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

// The event of the type the performer's set starts with.
const CountEvent* StartOf(const Performer& performer, int set, int type)
{
    return static_cast<const PerformerSetData*>(performer.GetSetData(set))->GetStartState().GetEvent(type);
}

// The event of the type in force at the end of the performer's set: the set's last one, or the
// one it started with.
const CountEvent* EndOfSet(const Performer& performer, int set, int type)
{
    const CountControl* events = CountsOf(performer, set);
    if (!events)
        return nullptr;
    std::int16_t last = -1;
    if (events->GetPreviousEventCount(type, -1, last))
        if (const CountEvent* event = events->GetEventAt(last, type))
            return event;
    return StartOf(performer, set, type);
}

bool FollowsPrevious(const Performer& performer, int set, int type)
{
    if (set <= 1)
        return false;
    const CountEvent* start = StartOf(performer, set, type);
    const CountEvent* carried = EndOfSet(performer, set - 1, type);
    return start && carried && EventState::SameValues(*start, *carried);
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
    if (performer && uacreateperformerevent_detail::CountsOf(*performer, set))
    {
        // The sets whose start the write changes: its own at count 0, the following ones it
        // propagates into.
        const int type = event.GetType();
        const int first = count == 0 && event.GetDelay() == 0.0f ? set : set + 1;
        const int last = event.GetPropagate() ? performer->GetPropagationEnd(set, count, type) : set;
        for (int s = first; s <= last; ++s)
            if (const CountEvent* start = uacreateperformerevent_detail::StartOf(*performer, s, type))
                action->startsBefore.push_back(
                    {s, std::unique_ptr<CountEvent>(start->Clone()),
                     uacreateperformerevent_detail::FollowsPrevious(*performer, s, type)});
    }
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
            if (eventPresent && keepsReplaced)
                prv_RemoveWritten(*performer, i);
            else if (eventPresent)
                performer->DeleteCountEvent(set, count, event->GetType());
            else
                performer->AddCountEvent(set, count, event->Clone());
        }
    }
    eventPresent = !eventPresent;
}

void UACreatePerformerEvent::prv_RemoveWritten(Performer& performer, std::size_t index)
{
    namespace detail = uacreateperformerevent_detail;
    CountControl* events = detail::CountsOf(performer, set);
    if (!events)
        return;
    const int type = event->GetType();
    // The event replaced takes the written one's place among the count's events (a count object
    // keeps its events in order, as the saved drill does); else the count object the write found,
    // empty of other events, stays (a set's count 0 holds one).
    if (index < replaced.size() && replaced[index])
        events->AddEvent(count, replaced[index]->Clone());
    else
    {
        events->RemoveEvent(type, count);
        if (objectBefore && !events->GetCountObject(count))
            events->StoreObject(count, std::make_unique<CountObject>(static_cast<std::int16_t>(count)));
    }
    // The starts the write reached, where they still hold the written event.
    for (const StartBefore& before : startsBefore)
    {
        if (before.set > performer.GetNumberOfSets())
            break;
        const CountEvent* now = detail::StartOf(performer, before.set, type);
        if (!now || !EventState::SameValues(*now, *event))
            continue;
        const CountEvent* want = before.followsPrevious ? detail::EndOfSet(performer, before.set - 1, type)
                                                       : before.event.get();
        if (want)
            performer.GetSetData(before.set)->SetStartingEvent(*want);
    }
    performer.SetCurrentSetAndCount(-1, -1, false);
}
