// The count events of one performer at one count of a set: at most one event per type, in the
// order they were added. Owns its events.
#pragma once

#include <cstdint>
#include <list>

#include <boost/serialization/access.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/version.hpp>

#include "ensemble/CountEvent.h"
#include "foundation/Json.h"
#include "platform/CreatedByArchive.h"

class EventState;

class PerformanceEventTally;

class CountObject
{
public:
    // More events than any count object holds; a damaged count above it is refused.
    static constexpr std::size_t kMaxStoredEvents = 1000;

    explicit CountObject(std::int16_t count = 0);
    CountObject(const CountObject& other);
    CountObject& operator=(const CountObject& other);
    ~CountObject();

    std::int16_t GetCount() const { return _count; }
    void SetCount(std::int16_t count) { _count = count; }
    std::list<CountEvent*>& GetEvents() { return _events; }
    const std::list<CountEvent*>& GetEvents() const { return _events; }

    // True and the index of the event of that type, or false and -1.
    bool FindEventIndex(int type, int& index) const;
    bool HasEventOfType(int type) const;
    CountEvent* GetEvent(int type) const;
    bool HasEvents() const { return !_events.empty(); }
    // Adds the tally's "CURRENT_PERFORMER" to one group per event type held here; false when the
    // tally has no current performer or nothing was tallied.
    bool GetPerformanceEventTally(PerformanceEventTally& tally) const;

    // Takes ownership; an event of the same type is deleted and the new one takes its place.
    void AddEvent(CountEvent* event);
    void RemoveEvent(int type);
    void ClearEvents();

    float GetLowerBodyAngle() const;
    float GetUpperBodyAngle() const;
    int GetEquipment() const;
    // Sets the equipment of the equipment-change event, adding one when there is none.
    void SetEquipment(int equipment);

    // Appends one object per event, in list order.
    void EmitJson(zeq::json::Value& array, zeq::json::Allocator& allocator) const;

    // Applies the events to the state. With useThreads, an event with a delay is applied that
    // many counts later (msPerCount milliseconds per count) by a worker; a wait of 0 applies it now.
    void GetCurrentStatus(EventState& state, bool useThreads, std::int64_t msPerCount);

private:
    std::int16_t _count;
    std::list<CountEvent*> _events;

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & _count;
        ar & _events;
    }
};

// Reads a count object's event list as the library's list record, with its count capped. The
// events are checked by the count control that files the object; when reading fails, the events
// read so far are deleted.
template <class Archive>
void load(Archive& ar, std::list<CountEvent*>& events, const unsigned int)
{
    std::list<CountEvent*> read;
    try
    {
        CreatedByArchive::ReadPointers(ar, read, CountObject::kMaxStoredEvents);
    }
    catch (...)
    {
        for (CountEvent* event : read)
            if (CreatedByArchive::Claim(event))
                delete event;
        throw;
    }
    events.splice(events.end(), read);
}

BOOST_CLASS_VERSION(CountObject, 0)
ZEQ_ARCHIVE_CREATED_AS(CountObject, CountObject)
