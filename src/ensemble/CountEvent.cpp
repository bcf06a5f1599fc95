#include "platform/Archive.h"

#include "ensemble/CountEvent.h"

#include <wx/debug.h>

#include "platform/Log.h"

CountEvent::CountEvent(int type, float delay, bool propagate) : _type(type), _delay(delay), _propagate(propagate) {}

CountEvent::~CountEvent() = default;

bool CountEvent::operator==(const CountEvent& rhs) const
{
    return _type == rhs._type && _delay == rhs._delay && _propagate == rhs._propagate;
}

void CountEvent::LoadJson(const zeq::json::Value&) {}

void CountEvent::EmitJson(zeq::json::Value&, zeq::json::Allocator&) const {}

int CountEvent::GetCountEventType(const wxString& typeName)
{
    static const struct
    {
        const char* name;
        int type;
    } kTypes[] = {
        {"angleUpperBody", kAngleUpperBody},     {"angleLowerBody", kAngleLowerBody},
        {"equipmentChange", kEquipmentChange},   {"animationEvent", kAnimation},
        {"equipmentPose", kInstrumentPose},      {"marchingTechnique", kMarchingTechnique},
        {"uniformChange", kUniformChange},       {"equipmentTexture", kEquipmentTexture},
    };
    for (const auto& entry : kTypes)
        if (typeName == entry.name)
            return entry.type;
    ZLOG_ERROR("CountEvent::GetCountEventType", "type Defaulted in GetCountEventType(wxString type=%s) ", typeName);
    return 0;
}

const zeq::json::Value* CountEvent::prv_FindMember(const zeq::json::Value& object) const
{
    if (!object.IsObject())
        return nullptr;
    const std::string key = zeq::codec::ToNarrow(GetTypeName());
    const auto it = object.FindMember(zeq::json::Value(key.c_str(), static_cast<rapidjson::SizeType>(key.size())));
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
    if (_delay != 0.0f)
        zeq::json::AddFloat(inner, "delay", _delay, allocator);
}

void CountEvent::prv_AddMember(zeq::json::Value& object, zeq::json::Value& inner, zeq::json::Allocator& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    object.AddMember(zeq::json::TextValue(GetTypeName(), allocator), inner, allocator);
}
