// A change to one performer that takes effect at a count of a set: the abstract base of the eight
// kinds of count event. The type code is fixed by the kind and never copied by assignment.
#pragma once

#include <cstdint>
#include <string>

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <wx/string.h>

#include "foundation/Json.h"
#include "platform/CreatedByArchive.h"

class CountEvent
{
public:
    // Type codes; 1703 is not an event type, and 0 stands for "no type".
    static constexpr int kAngleUpperBody = 1700;
    static constexpr int kAngleLowerBody = 1701;
    static constexpr int kEquipmentChange = 1702;
    static constexpr int kAnimation = 1704;
    static constexpr int kInstrumentPose = 1705;
    static constexpr int kMarchingTechnique = 1706;
    static constexpr int kUniformChange = 1707;
    static constexpr int kEquipmentTexture = 1708;

    CountEvent(int type, float delay, bool propagate);
    virtual ~CountEvent();

    // Assignment from an event of the same kind: the kind's fields, the delay and the propagate
    // flag. Assigning an event of another kind changes nothing.
    virtual CountEvent& operator=(const CountEvent& rhs)
    {
        if (this == &rhs)
            return *this;
        // The kinds only reach this with equal types; the type itself is never copied.
        wxASSERT(_type == rhs._type);
        _delay = rhs._delay;
        _propagate = rhs._propagate;
        return *this;
    }
    // Equality of the type, delay and propagate flag only.
    virtual bool operator==(const CountEvent& rhs) const;
    // Reads this event's member (named by GetTypeName) from a JSON object.
    virtual void LoadJson(const zeq::json::Value& object);
    // Adds this event's member to a JSON object.
    virtual void EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const;
    // A new event of the same kind with the same values, owned by the caller.
    virtual CountEvent* Clone() const = 0;
    virtual wxString GetTypeName() const = 0;

    CountEvent* CloneEvent() const { return Clone(); }

    int GetType() const { return _type; }
    float GetDelay() const { return _delay; }
    void SetDelay(float delay) { _delay = delay; }
    bool GetPropagate() const { return _propagate; }
    void SetPropagate(bool propagate) { _propagate = propagate; }

    // The type code of one of the eight type names; 0 (after an error line) for any other text.
    static int GetCountEventType(const wxString& typeName);

protected:
    CountEvent(const CountEvent&) = default;

    // Shared pieces of the kinds' JSON readers and writers.
    // The inner object of this event's member, or null when it is missing or not an object.
    const zeq::json::Value* prv_FindMember(const zeq::json::Value& object) const;
    // Reads "propagate" and "delay" from the inner object.
    void prv_LoadBaseJson(const zeq::json::Value& inner);
    // Starts the inner object: "propagate" when asked, then "delay" when it is not 0.
    void prv_EmitBaseJson(zeq::json::Value& inner, zeq::json::Allocator& allocator, bool withPropagate) const;
    // Adds the inner object to the given object under the type name.
    void prv_AddMember(zeq::json::Value& object, zeq::json::Value& inner, zeq::json::Allocator& allocator) const;

private:
    std::int32_t _type;
    float _delay;
    bool _propagate;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        ar & _type;
        ar & _delay;
        ar & _propagate;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int version)
    {
        // The kind already holds its own type code; a damaged record cannot change it.
        std::int32_t storedType = 0;
        ar & storedType;
        if (version >= 1)
            ar & _delay;
        if (version >= 2)
            ar & _propagate;
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(CountEvent, 2)

// Assigns an event to one of the same kind through the kind's own assignment; an event of another
// kind changes nothing.
template <class Kind>
CountEvent& AssignSameKind(Kind& target, const CountEvent& rhs)
{
    if (const auto* other = dynamic_cast<const Kind*>(&rhs))
        target = *other;
    return target;
}

