/*
 * Holds what the kinds of count event have in common: comparison of the base fields, the table
 * that ties type names to type codes, and the building blocks for JSON. For reading,
 * prv_FindMember yields the inner object that prv_LoadBaseJson takes. For writing,
 * prv_EmitBaseJson fills an inner object and prv_AddMember hangs it into the outer one; that call
 * comes last, as it takes over the inner value.
 */
#include "platform/Archive.h"

#include "ensemble/CountEvent.h"

#include <wx/debug.h>

#include "platform/Log.h"

CountEvent::CountEvent(int type, float delay, bool propagate) : _type(type), _delay(delay), _propagate(propagate) {}

CountEvent::~CountEvent() = default;

bool CountEvent::operator==(const CountEvent& rhs) const
{
    // Delays are compared exactly, with no tolerance.
    return _type == rhs._type && _delay == rhs._delay && _propagate == rhs._propagate;
}

void CountEvent::LoadJson(const zeq::json::Value&) {}

void CountEvent::EmitJson(zeq::json::Value&, zeq::json::Allocator&) const {}

namespace countevent_detail
{
// The type names of the eight kinds, which are also their members' names in JSON.
const struct
{
    const char* name;
    int type;
} kTypes[] = {
    {"angleUpperBody", CountEvent::kAngleUpperBody},     {"angleLowerBody", CountEvent::kAngleLowerBody},
    {"equipmentChange", CountEvent::kEquipmentChange},   {"animationEvent", CountEvent::kAnimation},
    {"equipmentPose", CountEvent::kInstrumentPose},      {"marchingTechnique", CountEvent::kMarchingTechnique},
    {"uniformChange", CountEvent::kUniformChange},       {"equipmentTexture", CountEvent::kEquipmentTexture},
};

// The JSON member name of a type code, without building a text; null for an unknown code.
const char* MemberName(int type)
{
    for (const auto& entry : kTypes)
        if (entry.type == type)
            return entry.name;
    return nullptr;
}
} // namespace countevent_detail

int CountEvent::GetCountEventType(const wxString& typeName)
{
    for (const auto& entry : countevent_detail::kTypes)
        if (typeName == entry.name)
            return entry.type;
    ZLOG_ERROR("CountEvent::GetCountEventType", "type Defaulted in GetCountEventType(wxString type=%s) ", typeName);
    return 0;
}

const zeq::json::Value* CountEvent::prv_FindMember(const zeq::json::Value& object) const
{
    if (!object.IsObject())
        return nullptr;
    // Read once per event of every set of every performer: the name is looked up, not converted.
    const char* name = countevent_detail::MemberName(_type);
    // Stays empty for a code in the table; otherwise it owns the text that c_str points to during
    // the look-up.
    const std::string converted = name ? std::string() : zeq::codec::ToNarrow(GetTypeName());
    const auto it = object.FindMember(name ? name : converted.c_str());
    if (it == object.MemberEnd() || !it->value.IsObject())
        return nullptr;
    return &it->value;
}

void CountEvent::prv_LoadBaseJson(const zeq::json::Value& inner)
{
    zeq::json::ReadBool(inner, "propagate", _propagate);
    zeq::json::ReadFloat(inner, "delay", _delay);
}

void CountEvent::prv_EmitBaseJson(zeq::json::Value& inner, zeq::json::Allocator& allocator, bool withPropagate) const
{
    if (withPropagate)
        inner.AddMember("propagate", zeq::json::Value(_propagate), allocator);
    // A delay of 0 adds no member; a delay of 1.5 adds one.
    if (_delay != 0.0f)
        zeq::json::AddFloat(inner, "delay", _delay, allocator);
}

void CountEvent::prv_AddMember(zeq::json::Value& object, zeq::json::Value& inner, zeq::json::Allocator& allocator) const
{
    // AddMember requires an object, so anything else is first turned into an empty one; members
    // already in an object are kept.
    if (!object.IsObject())
        object.SetObject();
    // The key only refers to the table's text, which lasts as long as the program, so nothing is
    // copied. GetTypeName returns a temporary, so its text is made into a value through the
    // allocator instead.
    if (const char* name = countevent_detail::MemberName(_type))
        object.AddMember(rapidjson::StringRef(name), inner, allocator);
    else
        object.AddMember(zeq::json::TextValue(GetTypeName(), allocator), inner, allocator);
}
