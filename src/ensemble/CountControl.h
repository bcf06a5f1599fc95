// A performer's count events in one set, by count: an ordered map from count to the count object
// holding that count's events. A new one holds an empty count object at count 0.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>

#include <boost/serialization/access.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>

#include "ensemble/CountObject.h"
#include "foundation/Json.h"

class EventState;

class CountControl
{
public:
    using CountMap = std::map<std::int16_t, CountObject*>;
    // More count objects than a set holds; a damaged count above it is refused.
    static constexpr std::size_t kMaxStoredObjects = 100000;

    CountControl();
    CountControl(const CountControl& other);
    CountControl& operator=(const CountControl& other);
    ~CountControl();

    // Deletes every count object, the one at count 0 included.
    void Clear();
    // Stores the object at the count (taking ownership), deleting one that was there.
    void StoreObject(int count, std::unique_ptr<CountObject> object);

    // Every count object by count, for a reader that walks them in order (changes to the map move
    // the edit revision on).
    const CountMap& GetCountMap() const { return _countObjects; }
    // The count object at exactly that count, or null.
    CountObject* GetCountObject(int count) const;
    // The count objects at a count and at the count after it (null where there is none), found
    // with one look-up.
    void GetCountObjectPair(int count, CountObject** atCount, CountObject** atNext) const;
    // The count object at exactly that count tallies its events; false when there is none.
    bool GetPerformanceEventTally(int count, PerformanceEventTally& tally) const;

    // Takes ownership of the event, replacing one of the same type at that count.
    void AddEvent(int count, CountEvent* event);
    // Removes the event of the type at exactly that count; the count object goes when it is
    // left without events, whether or not it held such an event.
    void RemoveEvent(int type, int count);
    void RemoveAllEventsOfType(int type);
    bool HasEvent(int type, int count) const;
    bool HasEventAfter(int type, int count) const;
    // The greatest count below before holding an event of the type; before -1 means past the end.
    bool GetPreviousEventCount(int type, int before, std::int16_t& count) const;
    // The event of the type in the count object in force at the count (the nearest at or below it).
    CountEvent* GetEventAt(int count, int type) const;
    float GetLowerBodyAngleAt(int count) const;
    float GetUpperBodyAngleAt(int count) const;
    int GetEquipmentAt(int count) const;
    void SetEquipmentAt(int count, int equipment);
    // The greatest count held, -1 when there is none.
    int GetLastCount() const;

    // Applies the count object at exactly that count to the state (see CountObject).
    void GetCurrentStatus(int count, EventState& state, bool useThreads, std::int64_t msPerCount);

    // Replaces counts first..last with copies of the source's count objects there.
    void CopyRange(int firstCount, int lastCount, const CountControl& source);
    // Stores a copy of each of the source's count objects at its count + offset.
    void CopyShifted(const CountControl& source, int offset);

    // A new default event of the kind named, owned by the caller; null for an unknown name.
    static CountEvent* CreateCountEvent(const wxString& typeName);

    // Adds the count objects of a "countEvents" array to what is held.
    void LoadJson(const zeq::json::Value& value);
    void EmitJson(zeq::json::Value& value, zeq::json::Allocator& allocator) const;

private:
    CountMap _countObjects;

    // Stores object at count, deleting one that was there.
    void prv_Store(std::int16_t count, CountObject* object);
    // Files freshly read count objects, making sure every object and event is owned once.
    void prv_AdoptLoaded(std::list<std::pair<std::int16_t, CountObject*>>& loaded);

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        ar & _countObjects;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int version)
    {
        std::list<std::pair<std::int16_t, CountObject*>> loaded;
        try
        {
            if (version >= 1)
            {
                // Read as the map is written, keeping every entry: a damaged record can repeat a
                // count, and an entry the map would drop still owns what was read for it.
                std::multimap<std::int16_t, CountObject*> map;
                try
                {
                    ar & map;
                }
                catch (...)
                {
                    for (auto& entry : map)
                        loaded.emplace_back(entry.first, entry.second);
                    throw;
                }
                for (auto& entry : map)
                    loaded.emplace_back(entry.first, entry.second);
            }
            else
            {
                std::list<CountObject*> objects;
                try
                {
                    ar & objects;
                }
                catch (...)
                {
                    for (CountObject* object : objects)
                        loaded.emplace_back(0, object);
                    throw;
                }
                for (CountObject* object : objects)
                    if (object != nullptr)
                        loaded.emplace_back(kOwnCount, object);
            }
        }
        catch (...)
        {
            prv_DiscardLoaded(loaded);
            throw;
        }
        prv_AdoptLoaded(loaded);
    }
    // In a freshly read list: file the object under the count it holds.
    static constexpr std::int16_t kOwnCount = INT16_MIN;
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    static void prv_DiscardLoaded(std::list<std::pair<std::int16_t, CountObject*>>& loaded);
};

BOOST_CLASS_VERSION(CountControl, 1)

// Reads the list of count objects of the first record version as the library's list record, with
// its count capped; what was read before a failure stays in the list for the caller to check.
template <class Archive>
void load(Archive& ar, std::list<CountObject*>& objects, const unsigned int)
{
    CreatedByArchive::ReadPointers(ar, objects, CountControl::kMaxStoredObjects);
}
