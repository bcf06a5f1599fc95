#include "platform/Archive.h"

#include "ensemble/EventState.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace
{
constexpr int kEventStateSize = 8;

std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

std::wstring_view View(const wxString& text)
{
    return {text.wx_str(), text.length()};
}

// An event's delay and propagate flag, then its own values.
auto Values(const CountEvent& event)
{
    return std::tuple(Bits(event.GetDelay()), event.GetPropagate());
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

// Every value of every event, floats by their bits, in one tuple.
auto EventState::prv_Values() const
{
    return std::tuple_cat(
        Values(_angleUpperBody), std::tuple(_angleUpperBody.GetFacingType(), Bits(_angleUpperBody.GetAngle())),
        Values(_angleLowerBody), std::tuple(Bits(_angleLowerBody.GetAngle())),
        Values(_equipmentChange), std::tuple(_equipmentChange.GetEquipment()),
        Values(_animation), std::tuple(Bits(_animation.GetFadeInTime()), View(_animation.GetAnimationName())),
        Values(_instrumentPose), std::tuple(_instrumentPose.GetPoseType(), View(_instrumentPose.GetAnimationName())),
        Values(_marchingTechnique), std::tuple(_marchingTechnique.GetStyle()),
        Values(_uniformChange), std::tuple(std::string_view(_uniformChange.GetUniform())),
        Values(_equipmentTexture), std::tuple(_equipmentTexture.GetEqType(), View(_equipmentTexture.GetName())));
}

bool EventState::HasSameEvents(const EventState& other) const
{
    return prv_Values() == other.prv_Values();
}

std::size_t EventState::HashEvents() const
{
    std::size_t hash = 0;
    std::apply(
        [&hash](const auto&... value) {
            ((hash ^= std::hash<std::decay_t<decltype(value)>>()(value) + 0x9e3779b97f4a7c15ull + (hash << 6) +
                      (hash >> 2)),
             ...);
        },
        prv_Values());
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
