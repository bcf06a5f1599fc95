/*
 * Keeps one event of each of eight kinds by value and copies, compares, hashes, applies and
 * serialises them. Comparison and hashing both work on the tuples that KindValues builds, so
 * events that compare equal also hash alike. A single event is matched to its kind by type code,
 * through WithKind or GetEvent, while the JSON methods walk the events by position through prv_At.
 */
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
// Must match the cases of prv_At, positions 0 to 7: the JSON loops use its result unchecked, and
// position 8 would give them null.
constexpr int kEventStateSize = 8;

// Makes float comparison agree with the hash: 0.0f and -0.0f count as different, and a NaN equals
// another with the same bits.
std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// Borrows the characters without copying, so the string must outlive the view and stay unchanged
// meanwhile.
std::wstring_view View(const wxString& text)
{
    return {text.wx_str(), text.length()};
}

// An event's delay and propagate flag, then its own values.
auto Values(const CountEvent& event)
{
    return std::tuple(Bits(event.GetDelay()), event.GetPropagate());
}

// Every value of one kind's event, floats by their bits.
auto KindValues(const CEAngleUpperBody& e)
{
    // The comparison and the hash see only what is in these tuples. A field added to a kind must
    // be added to its tuple too, or events differing in that field alone would count as the same.
    return std::tuple_cat(Values(e), std::tuple(e.GetFacingType(), Bits(e.GetAngle())));
}
auto KindValues(const CEAngleLowerBody& e)
{
    return std::tuple_cat(Values(e), std::tuple(Bits(e.GetAngle())));
}
auto KindValues(const CEEquipmentChange& e)
{
    return std::tuple_cat(Values(e), std::tuple(e.GetEquipment()));
}
auto KindValues(const CEAnimation& e)
{
    return std::tuple_cat(Values(e), std::tuple(Bits(e.GetFadeInTime()), View(e.GetAnimationName())));
}
auto KindValues(const CEInstrumentPose& e)
{
    return std::tuple_cat(Values(e), std::tuple(e.GetPoseType(), View(e.GetAnimationName())));
}
auto KindValues(const CEMarchingTechnique& e)
{
    return std::tuple_cat(Values(e), std::tuple(e.GetStyle()));
}
auto KindValues(const CEUniformChange& e)
{
    return std::tuple_cat(Values(e), std::tuple(std::string_view(e.GetUniform())));
}
auto KindValues(const CEEquipmentTexture& e)
{
    return std::tuple_cat(Values(e), std::tuple(e.GetEqType(), View(e.GetName())));
}

// Folds the values into the hash from left to right. The shifted running hash enters each step, so
// order counts, and passing in an earlier result chains several tuples into one hash. The added
// constant makes even a value that hashes to 0 change a hash of 0.
template <class Tuple>
std::size_t HashTuple(const Tuple& values, std::size_t hash = 0)
{
    std::apply(
        [&hash](const auto&... value) {
            ((hash ^= std::hash<std::decay_t<decltype(value)>>()(value) + 0x9e3779b97f4a7c15ull + (hash << 6) +
                      (hash >> 2)),
             ...);
        },
        values);
    return hash;
}

// Calls apply with the event as its own kind; false for an unknown type.
template <class Apply>
bool WithKind(const CountEvent& event, Apply&& apply)
{
    // The type code alone decides the cast and nothing checks it at run time, so an event must
    // report the code of its real class.
    switch (event.GetType())
    {
    case CountEvent::kAngleUpperBody: apply(static_cast<const CEAngleUpperBody&>(event)); return true;
    case CountEvent::kAngleLowerBody: apply(static_cast<const CEAngleLowerBody&>(event)); return true;
    case CountEvent::kEquipmentChange: apply(static_cast<const CEEquipmentChange&>(event)); return true;
    case CountEvent::kAnimation: apply(static_cast<const CEAnimation&>(event)); return true;
    case CountEvent::kInstrumentPose: apply(static_cast<const CEInstrumentPose&>(event)); return true;
    case CountEvent::kMarchingTechnique: apply(static_cast<const CEMarchingTechnique&>(event)); return true;
    case CountEvent::kUniformChange: apply(static_cast<const CEUniformChange&>(event)); return true;
    case CountEvent::kEquipmentTexture: apply(static_cast<const CEEquipmentTexture&>(event)); return true;
    default: return false;
    }
}
} // namespace

EventState::EventState() = default;

// Builds the default events first and then assigns over them. The liveness token is not taken
// along, so delayed applications aimed at the original never count as aimed at the copy.
EventState::EventState(const EventState& other) : EventState()
{
    *this = other;
}

EventState::~EventState() = default;

// The target keeps its own liveness token: applications already scheduled for it still arrive
// after it has been assigned new events.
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
    // Kind by kind, so that the first difference ends the comparison.
    return KindValues(_angleUpperBody) == KindValues(other._angleUpperBody) &&
           KindValues(_angleLowerBody) == KindValues(other._angleLowerBody) &&
           KindValues(_equipmentChange) == KindValues(other._equipmentChange) &&
           KindValues(_animation) == KindValues(other._animation) &&
           KindValues(_instrumentPose) == KindValues(other._instrumentPose) &&
           KindValues(_marchingTechnique) == KindValues(other._marchingTechnique) &&
           KindValues(_uniformChange) == KindValues(other._uniformChange) &&
           KindValues(_equipmentTexture) == KindValues(other._equipmentTexture);
}

// Each kind's result seeds the next, so the order here must stay fixed for equal states to hash
// alike. Type codes are not mixed in, since the place in the chain already tells the kinds apart.
std::size_t EventState::HashEvents() const
{
    std::size_t hash = 0;
    hash = HashTuple(KindValues(_angleUpperBody), hash);
    hash = HashTuple(KindValues(_angleLowerBody), hash);
    hash = HashTuple(KindValues(_equipmentChange), hash);
    hash = HashTuple(KindValues(_animation), hash);
    hash = HashTuple(KindValues(_instrumentPose), hash);
    hash = HashTuple(KindValues(_marchingTechnique), hash);
    hash = HashTuple(KindValues(_uniformChange), hash);
    hash = HashTuple(KindValues(_equipmentTexture), hash);
    return hash;
}

bool EventState::SameValues(const CountEvent& a, const CountEvent& b)
{
    // Has to come first, because b is cast below to the kind found for a.
    if (a.GetType() != b.GetType())
        return false;
    // Stays false when WithKind knows no such type, so an event of an unknown type does not even
    // equal itself.
    bool same = false;
    WithKind(a, [&](const auto& kind) { same = KindValues(kind) == KindValues(static_cast<decltype(kind)>(b)); });
    return same;
}

std::size_t EventState::HashValues(const CountEvent& event)
{
    // Starting from the type separates kinds whose tuples look alike, such as an equipment change
    // and a marching technique with one value each after the delay and flag. An unknown type
    // hashes to its bare code.
    std::size_t hash = static_cast<std::size_t>(event.GetType());
    WithKind(event, [&](const auto& kind) { hash = HashTuple(KindValues(kind), hash); });
    return hash;
}

// Can return changeable events from a const method because the members are mutable. Unlike
// GetEvent, it takes a position, not a type code.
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
    // The cast to const selects the other overload, which holds the switch; without it this method
    // would call itself without end.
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
    // Looking the target up by the event's own type keeps both sides of the base-class assignment
    // the same kind.
    if (CountEvent* target = GetEvent(event.GetType()))
        *target = event;
}

void EventState::LoadJson(const zeq::json::Value& object)
{
    // Anything but an object leaves the state as it was.
    if (!object.IsObject())
        return;
    // Every event is handed the whole object and looks up its own member in it.
    for (int i = 0; i < kEventStateSize; ++i)
        prv_At(i)->LoadJson(object);
}

void EventState::EmitJson(zeq::json::Value& parent, zeq::json::Allocator& allocator) const
{
    zeq::json::Value state(rapidjson::kObjectType);
    for (int i = 0; i < kEventStateSize; ++i)
        prv_At(i)->EmitJson(state, allocator);
    // AddMember needs an object, so a parent of another type is replaced by an empty one and loses
    // its old value. AddMember does not look for an existing name: a second call on the same
    // parent would add a second "eventState".
    if (!parent.IsObject())
        parent.SetObject();
    parent.AddMember("eventState", state, allocator);
}
