// The count event of each of the eight kinds in force for a performer: a set's starting state, or
// a performer's current or next state. Delayed applications hold the state's liveness token
// weakly, so one that arrives after the state was destroyed is dropped.
#pragma once

#include <cstddef>
#include <memory>

#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEAnimation.h"
#include "ensemble/CEEquipmentChange.h"
#include "ensemble/CEEquipmentTexture.h"
#include "ensemble/CEInstrumentPose.h"
#include "ensemble/CEMarchingTechnique.h"
#include "ensemble/CEUniformChange.h"
#include "foundation/Json.h"

class EventState
{
public:
    EventState();
    EventState(const EventState& other);
    ~EventState();
    // Assigns every event from the event at the same position of other.
    EventState& operator=(const EventState& other);

    // The event of a type code, null for any other code (1703 and 0 included).
    CountEvent* GetEvent(int type);
    const CountEvent* GetEvent(int type) const;

    CEAngleUpperBody* GetAngleUpperBody() const { return &_angleUpperBody; }
    CEAngleLowerBody* GetAngleLowerBody() const { return &_angleLowerBody; }
    CEEquipmentChange* GetEquipmentChange() const { return &_equipmentChange; }
    CEAnimation* GetAnimation() const { return &_animation; }
    CEInstrumentPose* GetInstrumentPose() const { return &_instrumentPose; }
    CEMarchingTechnique* GetMarchingTechnique() const { return &_marchingTechnique; }
    CEUniformChange* GetUniformChange() const { return &_uniformChange; }
    CEEquipmentTexture* GetEquipmentTexture() const { return &_equipmentTexture; }

    // Whether every event holds the same values as the other state's (floats compared bit for
    // bit), and a hash of those values that agrees with it.
    bool HasSameEvents(const EventState& other) const;
    std::size_t HashEvents() const;
    // The same for two single events: equal types and every value equal (floats bit for bit), and
    // a hash of the type and values that agrees with it.
    static bool SameValues(const CountEvent& a, const CountEvent& b);
    static std::size_t HashValues(const CountEvent& event);

    // Assigns the state's event of the event's type from it; nothing for an unknown type.
    void ApplyEvent(const CountEvent& event);

    // Reads every event's member from the value of "eventState".
    void LoadJson(const zeq::json::Value& object);
    // Adds "eventState" to the parent object.
    void EmitJson(zeq::json::Value& parent, zeq::json::Allocator& allocator) const;

    // Expires when this state is destroyed; each state has its own, copies included. Made on first
    // request (on the GUI thread, where delayed applications are scheduled): most states never
    // need one.
    std::weak_ptr<const void> GetLivenessToken() const
    {
        if (!_liveness)
            _liveness = std::make_shared<const int>(0);
        return _liveness;
    }

private:
    // The events live inside the state, one after another, so that copying a state reads and
    // writes one block. The getters hand them out for change even from a const state.
    mutable CEAngleUpperBody _angleUpperBody;
    mutable CEAngleLowerBody _angleLowerBody;
    mutable CEEquipmentChange _equipmentChange;
    mutable CEAnimation _animation;
    mutable CEInstrumentPose _instrumentPose;
    mutable CEMarchingTechnique _marchingTechnique;
    mutable CEUniformChange _uniformChange;
    mutable CEEquipmentTexture _equipmentTexture;
    mutable std::shared_ptr<const int> _liveness;

    // The eight events in their fixed order.
    CountEvent* prv_At(int position) const;
};
