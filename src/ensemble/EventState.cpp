#include "platform/Archive.h"

#include "ensemble/EventState.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>

namespace
{
constexpr int kEventStateSize = 8;

std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

bool SameBase(const CountEvent& a, const CountEvent& b)
{
    return Bits(a.GetDelay()) == Bits(b.GetDelay()) && a.GetPropagate() == b.GetPropagate();
}

std::wstring_view View(const wxString& text)
{
    return {text.wx_str(), text.length()};
}

void Mix(std::size_t& hash, std::size_t value)
{
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

void MixBase(std::size_t& hash, const CountEvent& event)
{
    Mix(hash, Bits(event.GetDelay()));
    Mix(hash, event.GetPropagate() ? 1 : 0);
}
} // namespace

EventState::EventState() = default;

EventState::EventState(const EventState& other) : EventState()
{
    *this = other;
}

EventState::~EventState() = default;

EventState& EventState::operator=(const EventState& other)
{
    if (this == &other)
        return *this;
    // Each kind's own assignment: no look-up of the kind at run time.
    _angleUpperBody = other._angleUpperBody;
    _angleLowerBody = other._angleLowerBody;
    _equipmentChange = other._equipmentChange;
    _animation = other._animation;
    _instrumentPose = other._instrumentPose;
    _marchingTechnique = other._marchingTechnique;
    _uniformChange = other._uniformChange;
    _equipmentTexture = other._equipmentTexture;
    return *this;
}

bool EventState::HasSameEvents(const EventState& other) const
{
    const auto& a = *this;
    const auto& b = other;
    return SameBase(a._angleUpperBody, b._angleUpperBody) &&
           a._angleUpperBody.GetFacingType() == b._angleUpperBody.GetFacingType() &&
           Bits(a._angleUpperBody.GetAngle()) == Bits(b._angleUpperBody.GetAngle()) &&
           SameBase(a._angleLowerBody, b._angleLowerBody) &&
           Bits(a._angleLowerBody.GetAngle()) == Bits(b._angleLowerBody.GetAngle()) &&
           SameBase(a._equipmentChange, b._equipmentChange) &&
           a._equipmentChange.GetEquipment() == b._equipmentChange.GetEquipment() &&
           SameBase(a._animation, b._animation) &&
           Bits(a._animation.GetFadeInTime()) == Bits(b._animation.GetFadeInTime()) &&
           View(a._animation.GetAnimationName()) == View(b._animation.GetAnimationName()) &&
           SameBase(a._instrumentPose, b._instrumentPose) &&
           a._instrumentPose.GetPoseType() == b._instrumentPose.GetPoseType() &&
           View(a._instrumentPose.GetAnimationName()) == View(b._instrumentPose.GetAnimationName()) &&
           SameBase(a._marchingTechnique, b._marchingTechnique) &&
           a._marchingTechnique.GetStyle() == b._marchingTechnique.GetStyle() &&
           SameBase(a._uniformChange, b._uniformChange) && a._uniformChange.GetUniform() == b._uniformChange.GetUniform() &&
           SameBase(a._equipmentTexture, b._equipmentTexture) &&
           a._equipmentTexture.GetEqType() == b._equipmentTexture.GetEqType() &&
           View(a._equipmentTexture.GetName()) == View(b._equipmentTexture.GetName());
}

std::size_t EventState::HashEvents() const
{
    std::size_t hash = 0;
    MixBase(hash, _angleUpperBody);
    Mix(hash, static_cast<std::size_t>(_angleUpperBody.GetFacingType()));
    Mix(hash, Bits(_angleUpperBody.GetAngle()));
    MixBase(hash, _angleLowerBody);
    Mix(hash, Bits(_angleLowerBody.GetAngle()));
    MixBase(hash, _equipmentChange);
    Mix(hash, static_cast<std::size_t>(_equipmentChange.GetEquipment()));
    MixBase(hash, _animation);
    Mix(hash, Bits(_animation.GetFadeInTime()));
    Mix(hash, std::hash<std::wstring_view>()(View(_animation.GetAnimationName())));
    MixBase(hash, _instrumentPose);
    Mix(hash, static_cast<std::size_t>(_instrumentPose.GetPoseType()));
    Mix(hash, std::hash<std::wstring_view>()(View(_instrumentPose.GetAnimationName())));
    MixBase(hash, _marchingTechnique);
    Mix(hash, static_cast<std::size_t>(_marchingTechnique.GetStyle()));
    MixBase(hash, _uniformChange);
    Mix(hash, std::hash<std::string_view>()(_uniformChange.GetUniform()));
    MixBase(hash, _equipmentTexture);
    Mix(hash, static_cast<std::size_t>(_equipmentTexture.GetEqType()));
    Mix(hash, std::hash<std::wstring_view>()(View(_equipmentTexture.GetName())));
    return hash;
}

CountEvent* EventState::prv_At(int position) const
{
    switch (position)
    {
    case 0: return &_angleUpperBody;
    case 1: return &_angleLowerBody;
    case 2: return &_equipmentChange;
    case 3: return &_animation;
    case 4: return &_instrumentPose;
    case 5: return &_marchingTechnique;
    case 6: return &_uniformChange;
    case 7: return &_equipmentTexture;
    default: return nullptr;
    }
}

CountEvent* EventState::GetEvent(int type)
{
    return const_cast<CountEvent*>(static_cast<const EventState*>(this)->GetEvent(type));
}

const CountEvent* EventState::GetEvent(int type) const
{
    switch (type)
    {
    case CountEvent::kAngleUpperBody: return &_angleUpperBody;
    case CountEvent::kAngleLowerBody: return &_angleLowerBody;
    case CountEvent::kEquipmentChange: return &_equipmentChange;
    case CountEvent::kAnimation: return &_animation;
    case CountEvent::kInstrumentPose: return &_instrumentPose;
    case CountEvent::kMarchingTechnique: return &_marchingTechnique;
    case CountEvent::kUniformChange: return &_uniformChange;
    case CountEvent::kEquipmentTexture: return &_equipmentTexture;
    default: return nullptr;
    }
}

void EventState::ApplyEvent(const CountEvent& event)
{
    if (CountEvent* target = GetEvent(event.GetType()))
        *target = event;
}

void EventState::LoadJson(const zeq::json::Value& object)
{
    if (!object.IsObject())
        return;
    for (int i = 0; i < kEventStateSize; ++i)
        prv_At(i)->LoadJson(object);
}

void EventState::EmitJson(zeq::json::Value& parent, zeq::json::Allocator& allocator) const
{
    zeq::json::Value state(rapidjson::kObjectType);
    for (int i = 0; i < kEventStateSize; ++i)
        prv_At(i)->EmitJson(state, allocator);
    if (!parent.IsObject())
        parent.SetObject();
    parent.AddMember("eventState", state, allocator);
}
