/*
 * Holds the events of one count in a list, at most one of a type when they come in through
 * AddEvent. Copying clones the events and the destructor deletes them, so an event pointer must
 * sit in one list only. Look-ups go by type code through GetEvent, and the angle and equipment
 * methods build on it. GetCurrentStatus walks the list in order and applies the events to a state,
 * at once or after a wait on another thread. Nothing here moves the edit revision on; CountControl
 * does that for edits made through it.
 */
#include "platform/Archive.h"

#include "ensemble/CountObject.h"

#include <new>

#include "drill/Group.h"
#include "drill/Groups.h"
#include "ensemble/EventState.h"
#include "ensemble/ThreadCountEvent.h"
#include "platform/Log.h"
#include "ensemble/PerformanceEventTally.h"

CountObject::CountObject(std::int16_t count) : _count(count) {}

// Null entries are not carried over, so an index from FindEventIndex may differ between an object
// and its copy.
CountObject::CountObject(const CountObject& other) : _count(other._count)
{
    for (const CountEvent* event : other._events)
        if (event != nullptr)
            _events.push_back(event->Clone());
}

CountObject& CountObject::operator=(const CountObject& other)
{
    // Without this, ClearEvents would delete the events about to be cloned.
    if (this == &other)
        return *this;
    ClearEvents();
    _count = other._count;
    for (const CountEvent* event : other._events)
        if (event != nullptr)
            _events.push_back(event->Clone());
    return *this;
}

CountObject::~CountObject()
{
    ClearEvents();
}

bool CountObject::FindEventIndex(int type, int& index) const
{
    index = 0;
    for (const CountEvent* event : _events)
    {
        if (event != nullptr && event->GetType() == type)
            return true;
        // Null entries count as positions: in a list of one null followed by a match, the index is
        // 1.
        ++index;
    }
    index = -1;
    return false;
}

bool CountObject::HasEventOfType(int type) const
{
    return GetEvent(type) != nullptr;
}

CountEvent* CountObject::GetEvent(int type) const
{
    for (CountEvent* event : _events)
        if (event != nullptr && event->GetType() == type)
            return event;
    return nullptr;
}

void CountObject::AddEvent(CountEvent* event)
{
    if (event == nullptr)
        return;
    // A replacement takes the held event's place in the list, so the order used by EmitJson and
    // GetCurrentStatus stays the same. The same pointer handed in again is kept and not deleted.
    for (CountEvent*& held : _events)
    {
        if (held != nullptr && held->GetType() == event->GetType())
        {
            if (held != event)
                delete held;
            held = event;
            return;
        }
    }
    _events.push_back(event);
}

void CountObject::RemoveEvent(int type)
{
    for (auto it = _events.begin(); it != _events.end(); ++it)
    {
        if (*it != nullptr && (*it)->GetType() == type)
        {
            delete *it;
            _events.erase(it);
            return;
        }
    }
}

void CountObject::ClearEvents()
{
    for (CountEvent* event : _events)
        delete event;
    _events.clear();
}

float CountObject::GetLowerBodyAngle() const
{
    const auto* event = dynamic_cast<const CEAngleLowerBody*>(GetEvent(CountEvent::kAngleLowerBody));
    return event != nullptr ? event->GetAngle() : 0.0f;
}

float CountObject::GetUpperBodyAngle() const
{
    const auto* event = dynamic_cast<const CEAngleUpperBody*>(GetEvent(CountEvent::kAngleUpperBody));
    return event != nullptr ? event->GetAngle() : 0.0f;
}

int CountObject::GetEquipment() const
{
    const auto* event = dynamic_cast<const CEEquipmentChange*>(GetEvent(CountEvent::kEquipmentChange));
    return event != nullptr ? event->GetEquipment() : 0;
}

void CountObject::SetEquipment(int equipment)
{
    if (auto* event = dynamic_cast<CEEquipmentChange*>(GetEvent(CountEvent::kEquipmentChange)))
        event->SetEquipment(equipment);
    else
        AddEvent(new CEEquipmentChange(equipment, 0.0f));
}

void CountObject::EmitJson(zeq::json::Value& array, zeq::json::Allocator& allocator) const
{
    if (!array.IsArray())
        array.SetArray();
    for (const CountEvent* event : _events)
    {
        if (event == nullptr)
            continue;
        zeq::json::Value element(rapidjson::kObjectType);
        event->EmitJson(element, allocator);
        array.PushBack(element, allocator);
    }
}

void CountObject::GetCurrentStatus(EventState& state, bool useThreads, std::int64_t msPerCount)
{
    for (const CountEvent* event : _events)
    {
        if (event == nullptr)
            continue;
        // Without useThreads the delay is ignored and the event is applied at once. With it, a
        // delay whose computed wait is 0 or less also falls through to ApplyEvent below.
        if (event->GetDelay() != 0.0f && useThreads)
        {
            ZLOG_DEBUG("CountObject::GetCurrentStatus", "delay=%f", static_cast<double>(event->GetDelay()));
            const int wait = ThreadCountEvent::ComputeWait(msPerCount, event->GetDelay());
            if (wait > 0)
            {
                std::unique_ptr<ThreadCountEvent> application;
                try
                {
                    application = std::make_unique<ThreadCountEvent>(state, *event, wait);
                }
                catch (const std::bad_alloc&)
                {
                    ZLOG_ERROR("CountObject::GetCurrentStatus", "Can't create thread!");
                    // The walk ends here, so the events after this one are not applied, whereas
                    // after a failed start it goes on to the next event.
                    return;
                }
                if (!ThreadCountEvent::Run(std::move(application)))
                    ZLOG_ERROR("CountObject::GetCurrentStatus", "Can't start thread!");
                continue;
            }
            // Nothing to wait for: applied now, on this thread, like an event without delay.
        }
        state.ApplyEvent(*event);
    }
}

// Adds the first performer of the CURRENT_PERFORMER group to a further group for each event, named
// after the event's type. That group therefore has to be filled before the call; without it,
// without a performer in it, or without events the result is false.
bool CountObject::GetPerformanceEventTally(PerformanceEventTally& tally) const
{
    Groups& groups = tally.GetGroups();
    const Group* current = groups.GetGroupByName("CURRENT_PERFORMER");
    if (current == nullptr)
        return false;
    const std::shared_ptr<Performer> performer = current->GetPerformerAt(0);
    if (!performer)
        return false;
    bool tallied = false;
    for (const CountEvent* event : _events)
    {
        if (event == nullptr)
            continue;
        groups.AddPerformerToGroup(performer, event->GetTypeName().utf8_string());
        tallied = true;
    }
    return tallied;
}
