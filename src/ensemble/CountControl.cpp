/*
 * Keeps count objects on the heap in a map and owns them through raw pointers, so an entry leaves
 * the map together with a delete. Edits come in by count, reach the count object there, which may
 * be created or removed on the way, and move the edit revision on even when an early return
 * follows. Some reads look at exactly one count, while the angle, equipment and GetEventAt
 * look-ups fall back to the nearest count object below. Records read from an archive pass through
 * a checking step before they are filed.
 */
#include "platform/Archive.h"

#include "ensemble/CountControl.h"

#include <set>

#include "ensemble/EventState.h"
#include "foundation/EditRevision.h"
#include "platform/Log.h"

namespace
{
// The JSON reader tries the event kinds in this order within one element.
constexpr const char* kCountControlReadOrder[] = {
    "marchingTechnique", "equipmentChange", "equipmentTexture", "animationEvent",
    "equipmentPose",     "uniformChange",   "angleUpperBody",   "angleLowerBody",
};
} // namespace

CountControl::CountControl()
{
    EditRevision::Bump();
    _countObjects[0] = new CountObject(0);
}

// No count object is made at 0 here, unlike in the default constructor, so a copy of a cleared set
// is empty as well. Count objects are copied with their events, so the two sets share no pointers.
CountControl::CountControl(const CountControl& other)
{
    EditRevision::Bump();
    for (const auto& [count, object] : other._countObjects)
        _countObjects[count] = new CountObject(*object);
}

CountControl& CountControl::operator=(const CountControl& other)
{
    EditRevision::Bump();
    if (this == &other)
        return *this;
    Clear();
    for (const auto& [count, object] : other._countObjects)
        _countObjects[count] = new CountObject(*object);
    return *this;
}

CountControl::~CountControl()
{
    Clear();
}

void CountControl::Clear()
{
    EditRevision::Bump();
    for (auto& entry : _countObjects)
        delete entry.second;
    _countObjects.clear();
}

CountObject* CountControl::GetCountObject(int count) const
{
    const auto it = _countObjects.find(static_cast<std::int16_t>(count));
    return it != _countObjects.end() ? it->second : nullptr;
}

void CountControl::GetCountObjectPair(int count, CountObject** atCount, CountObject** atNext) const
{
    *atCount = nullptr;
    *atNext = nullptr;
    // lower_bound lands on the count itself or on the next one held. With objects at 4 and 5,
    // asking for 4 takes the first and steps to 5; with only 5 held, the first test fails, the
    // iterator stays, and the second test takes 5.
    auto it = _countObjects.lower_bound(static_cast<std::int16_t>(count));
    if (it != _countObjects.end() && it->first == count)
    {
        *atCount = it->second;
        ++it;
    }
    if (it != _countObjects.end() && it->first == count + 1)
        *atNext = it->second;
}

// Neither this nor prv_Store sets the count held inside the object, so the caller has to make it
// agree with the key first, as CopyShifted and prv_AdoptLoaded do. A null object is ignored and
// leaves what is at the count in place.
void CountControl::StoreObject(int count, std::unique_ptr<CountObject> object)
{
    if (object)
        prv_Store(static_cast<std::int16_t>(count), object.release());
}

void CountControl::prv_Store(std::int16_t count, CountObject* object)
{
    EditRevision::Bump();
    auto it = _countObjects.find(count);
    if (it != _countObjects.end())
    {
        if (it->second != object)
            delete it->second;
        it->second = object;
    }
    else
        _countObjects.emplace(count, object);
}

void CountControl::AddEvent(int count, CountEvent* event)
{
    EditRevision::Bump();
    if (event == nullptr)
        return;
    const auto key = static_cast<std::int16_t>(count);
    CountObject* object = GetCountObject(key);
    // A count object made here comes into force for the nearest-below look-ups. With objects at 0
    // and 8, adding at 5 makes GetEventAt for count 6 read the new object instead of the one at 0,
    // so types held only at 0 are no longer found there.
    if (object == nullptr)
    {
        object = new CountObject(key);
        _countObjects.emplace(key, object);
    }
    object->AddEvent(event);
}

void CountControl::RemoveEvent(int type, int count)
{
    EditRevision::Bump();
    const auto it = _countObjects.find(static_cast<std::int16_t>(count));
    if (it == _countObjects.end())
        return;
    it->second->RemoveEvent(type);
    if (!it->second->HasEvents())
    {
        delete it->second;
        _countObjects.erase(it);
    }
}

void CountControl::RemoveAllEventsOfType(int type)
{
    EditRevision::Bump();
    for (auto it = _countObjects.begin(); it != _countObjects.end();)
    {
        // Only objects that held the type are tested for being empty, so one that had no events
        // before, such as the one a new set starts with, stays. RemoveEvent would drop it.
        if (it->second->HasEventOfType(type))
        {
            it->second->RemoveEvent(type);
            if (!it->second->HasEvents())
            {
                delete it->second;
                // erase hands back the following entry, so continue skips the step below; stepping
                // as well would pass over that entry unchecked.
                it = _countObjects.erase(it);
                continue;
            }
        }
        ++it;
    }
}

bool CountControl::HasEvent(int type, int count) const
{
    const CountObject* object = GetCountObject(count);
    return object != nullptr && object->HasEventOfType(type);
}

bool CountControl::HasEventAfter(int type, int count) const
{
    for (auto it = _countObjects.upper_bound(static_cast<std::int16_t>(count)); it != _countObjects.end(); ++it)
        if (it->second->HasEventOfType(type))
            return true;
    return false;
}

bool CountControl::GetPreviousEventCount(int type, int before, std::int16_t& count) const
{
    // Walks from the greatest count down, so the first match is the answer. With events of the
    // type at 0, 8 and 16, a before of 16 gives 8, while -1 gives 16. The count argument is left
    // untouched when the result is false.
    for (auto it = _countObjects.rbegin(); it != _countObjects.rend(); ++it)
    {
        if (before != -1 && it->first >= before)
            continue;
        if (it->second->HasEventOfType(type))
        {
            count = it->first;
            return true;
        }
    }
    return false;
}

CountEvent* CountControl::GetEventAt(int count, int type) const
{
    // Only the nearest count object at or below the count is looked at.
    auto it = _countObjects.upper_bound(static_cast<std::int16_t>(count));
    // upper_bound gives the first object past the count, so the one before it is wanted; there is
    // none when the map is empty or starts above the count. With objects at 0 and 8, count 5 goes
    // to 8 and back to 0. Count 8 uses the object at 8, and null comes back if only the one at 0
    // holds the type.
    if (it == _countObjects.begin())
        return nullptr;
    --it;
    return it->second->GetEvent(type);
}

float CountControl::GetLowerBodyAngleAt(int count) const
{
    const auto* event = dynamic_cast<const CEAngleLowerBody*>(GetEventAt(count, CountEvent::kAngleLowerBody));
    return event != nullptr ? event->GetAngle() : 0.0f;
}

float CountControl::GetUpperBodyAngleAt(int count) const
{
    const auto* event = dynamic_cast<const CEAngleUpperBody*>(GetEventAt(count, CountEvent::kAngleUpperBody));
    return event != nullptr ? event->GetAngle() : 0.0f;
}

int CountControl::GetEquipmentAt(int count) const
{
    const auto* event = dynamic_cast<const CEEquipmentChange*>(GetEventAt(count, CountEvent::kEquipmentChange));
    return event != nullptr ? event->GetEquipment() : 0;
}

void CountControl::SetEquipmentAt(int count, int equipment)
{
    EditRevision::Bump();
    const auto key = static_cast<std::int16_t>(count);
    CountObject* object = GetCountObject(key);
    if (object == nullptr)
    {
        object = new CountObject(key);
        _countObjects.emplace(key, object);
    }
    object->SetEquipment(equipment);
}

int CountControl::GetLastCount() const
{
    return _countObjects.empty() ? -1 : _countObjects.rbegin()->first;
}

void CountControl::GetCurrentStatus(int count, EventState& state, bool useThreads, std::int64_t msPerCount)
{
    if (CountObject* object = GetCountObject(count))
        object->GetCurrentStatus(state, useThreads, msPerCount);
}

void CountControl::CopyRange(int firstCount, int lastCount, const CountControl& source)
{
    EditRevision::Bump();
    // Copying a range onto itself would delete what it copies.
    if (&source == this)
        return;
    for (int count = firstCount; count <= lastCount; ++count)
    {
        const auto key = static_cast<std::int16_t>(count);
        const auto it = _countObjects.find(key);
        if (it != _countObjects.end())
        {
            delete it->second;
            _countObjects.erase(it);
        }
        if (const CountObject* from = source.GetCountObject(key))
            _countObjects.emplace(key, new CountObject(*from));
    }
}

void CountControl::CopyShifted(const CountControl& source, int offset)
{
    EditRevision::Bump();
    // Filing into the map being walked could reach the fresh copies and copy them again.
    if (&source == this)
        return;
    for (const auto& [count, object] : source._countObjects)
    {
        const auto key = static_cast<std::int16_t>(count + offset);
        auto* copy = new CountObject(*object);
        // The copy still carries the source's count: with an offset of 8, an object from count 4
        // is filed at 12 and has to say 12 itself.
        copy->SetCount(key);
        prv_Store(key, copy);
    }
}

CountEvent* CountControl::CreateCountEvent(const wxString& typeName)
{
    if (typeName == "angleUpperBody")
        return new CEAngleUpperBody();
    if (typeName == "angleLowerBody")
        return new CEAngleLowerBody();
    if (typeName == "equipmentChange")
        return new CEEquipmentChange();
    if (typeName == "animationEvent")
        return new CEAnimation();
    if (typeName == "equipmentPose")
        return new CEInstrumentPose();
    if (typeName == "marchingTechnique")
        return new CEMarchingTechnique();
    if (typeName == "uniformChange")
        return new CEUniformChange();
    if (typeName == "equipmentTexture")
        return new CEEquipmentTexture();
    ZLOG_ERROR("CountControl::CreateCountEvent", "type Defaulted in CreateCountEvent(wxString type=%s) ", typeName);
    return nullptr;
}

void CountControl::LoadJson(const zeq::json::Value& value)
{
    EditRevision::Bump();
    if (!value.IsArray())
        return;
    for (const zeq::json::Value& element : value.GetArray())
    {
        if (!element.IsObject())
            continue;
        const auto countMember = element.FindMember("count");
        if (countMember == element.MemberEnd() || !countMember->value.IsInt())
            continue;
        const auto count = static_cast<std::int16_t>(countMember->value.GetInt());
        const auto events = element.FindMember("events");
        if (events == element.MemberEnd() || !events->value.IsArray())
            continue;
        for (const zeq::json::Value& eventElement : events->value.GetArray())
        {
            if (!eventElement.IsObject())
                continue;
            for (const char* typeName : kCountControlReadOrder)
            {
                const auto member = eventElement.FindMember(typeName);
                if (member == eventElement.MemberEnd() || !member->value.IsObject())
                    continue;
                // Each name in kCountControlReadOrder is one CreateCountEvent knows, so the result
                // is not null; a name added to the list needs its branch there first.
                CountEvent* event = CreateCountEvent(wxString::FromUTF8(typeName));
                event->LoadJson(eventElement);
                AddEvent(count, event);
            }
        }
    }
}

void CountControl::EmitJson(zeq::json::Value& value, zeq::json::Allocator& allocator) const
{
    value.SetArray();
    for (const auto& [count, object] : _countObjects)
    {
        if (!object->HasEvents())
            continue;
        zeq::json::Value element(rapidjson::kObjectType);
        element.AddMember("count", zeq::json::Value(static_cast<int>(count)), allocator);
        zeq::json::Value events(rapidjson::kArrayType);
        object->EmitJson(events, allocator);
        // AddMember and PushBack take over the value and leave the local one null, so events has
        // to be filled before it is added.
        element.AddMember("events", events, allocator);
        value.PushBack(element, allocator);
    }
}

void CountControl::prv_AdoptLoaded(std::list<std::pair<std::int16_t, CountObject*>>& loaded)
{
    EditRevision::Bump();
    // A damaged archive can name one object twice, or name something that is no count object (or
    // one another reader already owns). Only objects the archive made for this record are kept;
    // one named twice gives each place its own copy, so nothing is owned twice. Everything is
    // checked and copied before anything is filed, as filing can delete a replaced object.
    std::set<const CountObject*> seenObjects;
    std::set<const CountEvent*> seenEvents;
    std::list<std::pair<std::int16_t, CountObject*>> accepted;
    for (auto& [count, object] : loaded)
    {
        if (object == nullptr)
            continue;
        // A repeat is settled before Claim is asked, so the same pointer never enters accepted
        // twice. The first naming has already had its events checked, so the copy clones only
        // events that were kept.
        if (seenObjects.count(object) != 0)
        {
            accepted.emplace_back(count == kOwnCount ? object->GetCount() : count, new CountObject(*object));
            continue;
        }
        if (!CreatedByArchive::Claim(object))
        {
            ZLOG_ERROR("CountControl::load", "damaged archive: a count entry does not name a count object read here");
            continue;
        }
        seenObjects.insert(object);
        auto& events = object->GetEvents();
        for (auto it = events.begin(); it != events.end();)
        {
            if (*it != nullptr && seenEvents.count(*it) != 0)
                *it = (*it)->Clone();
            else if (*it == nullptr || !CreatedByArchive::Claim(*it))
            {
                // The pointer is taken out without a delete, and the count object's destructor
                // then no longer reaches an event it does not own.
                it = events.erase(it);
                continue;
            }
            seenEvents.insert(*it);
            ++it;
        }
        accepted.emplace_back(count == kOwnCount ? object->GetCount() : count, object);
    }
    loaded.clear();
    // Entries filed later replace earlier ones at the same count: with two objects for count 4,
    // the first is stored and then deleted by prv_Store when the second arrives.
    for (auto& [count, object] : accepted)
    {
        object->SetCount(count);
        prv_Store(count, object);
    }
}

void CountControl::prv_DiscardLoaded(std::list<std::pair<std::int16_t, CountObject*>>& loaded)
{
    // Only what the archive made for this record is deleted, each once.
    std::set<CountObject*> objects;
    std::set<CountEvent*> events;
    for (auto& entry : loaded)
    {
        if (entry.second == nullptr || objects.count(entry.second) != 0 || !CreatedByArchive::Claim(entry.second))
            continue;
        objects.insert(entry.second);
        // Pointers that must not be deleted here are set to null, since deleting a count object
        // deletes every event in its list, and deleting null does nothing.
        for (CountEvent*& event : entry.second->GetEvents())
        {
            if (event != nullptr && (events.count(event) != 0 || !CreatedByArchive::Claim(event)))
                event = nullptr; // owned by an earlier object, or not an event read here
            else if (event != nullptr)
                events.insert(event);
        }
    }
    for (CountObject* object : objects)
        delete object;
    loaded.clear();
}

bool CountControl::GetPerformanceEventTally(int count, PerformanceEventTally& tally) const
{
    const CountObject* object = GetCountObject(count);
    return object != nullptr && object->GetPerformanceEventTally(tally);
}
