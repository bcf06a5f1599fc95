#include "platform/Archive.h"

#include "ensemble/EventState.h"

namespace
{
constexpr int kEventStateSize = 8;
} // namespace

EventState::EventState()
    : _angleUpperBody(std::make_unique<CEAngleUpperBody>()),
      _angleLowerBody(std::make_unique<CEAngleLowerBody>()),
      _equipmentChange(std::make_unique<CEEquipmentChange>()),
      _animation(std::make_unique<CEAnimation>()),
      _instrumentPose(std::make_unique<CEInstrumentPose>()),
      _marchingTechnique(std::make_unique<CEMarchingTechnique>()),
      _uniformChange(std::make_unique<CEUniformChange>()),
      _equipmentTexture(std::make_unique<CEEquipmentTexture>()),
      _liveness(std::make_shared<const int>(0))
{
}

EventState::EventState(const EventState& other) : EventState()
{
    *this = other;
}

EventState::~EventState() = default;

EventState& EventState::operator=(const EventState& other)
{
    if (this == &other)
        return *this;
    for (int i = 0; i < kEventStateSize; ++i)
        *prv_At(i) = *other.prv_At(i);
    return *this;
}

CountEvent* EventState::prv_At(int position) const
{
    switch (position)
    {
    case 0: return _angleUpperBody.get();
    case 1: return _angleLowerBody.get();
    case 2: return _equipmentChange.get();
    case 3: return _animation.get();
    case 4: return _instrumentPose.get();
    case 5: return _marchingTechnique.get();
    case 6: return _uniformChange.get();
    case 7: return _equipmentTexture.get();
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
    case CountEvent::kAngleUpperBody: return _angleUpperBody.get();
    case CountEvent::kAngleLowerBody: return _angleLowerBody.get();
    case CountEvent::kEquipmentChange: return _equipmentChange.get();
    case CountEvent::kAnimation: return _animation.get();
    case CountEvent::kInstrumentPose: return _instrumentPose.get();
    case CountEvent::kMarchingTechnique: return _marchingTechnique.get();
    case CountEvent::kUniformChange: return _uniformChange.get();
    case CountEvent::kEquipmentTexture: return _equipmentTexture.get();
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
