// Helpers shared by the count-event tests: full comparison of two events of any kind, JSON text
// of an event, and archive reading and writing through base pointers.
#pragma once

#include "platform/Archive.h"

#include <memory>
#include <sstream>
#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "ensemble/CountControl.h"
#include "ensemble/EventState.h"
#include "platform/CreatedByArchive.h"

namespace zeq::test
{
// Same kind and every field equal, the base fields included.
inline bool SameEvent(const CountEvent& a, const CountEvent& b)
{
    if (typeid(a) != typeid(b) || !(a == b))
        return false;
    if (auto* x = dynamic_cast<const CEAngleUpperBody*>(&a))
    {
        auto* y = dynamic_cast<const CEAngleUpperBody*>(&b);
        return x->GetAngle() == y->GetAngle() && x->GetFacingType() == y->GetFacingType();
    }
    if (auto* x = dynamic_cast<const CEAngleLowerBody*>(&a))
        return x->GetAngle() == dynamic_cast<const CEAngleLowerBody*>(&b)->GetAngle();
    if (auto* x = dynamic_cast<const CEEquipmentChange*>(&a))
        return x->GetEquipment() == dynamic_cast<const CEEquipmentChange*>(&b)->GetEquipment();
    if (auto* x = dynamic_cast<const CEAnimation*>(&a))
        return *x == *dynamic_cast<const CEAnimation*>(&b);
    if (auto* x = dynamic_cast<const CEInstrumentPose*>(&a))
        return *x == *dynamic_cast<const CEInstrumentPose*>(&b);
    if (auto* x = dynamic_cast<const CEMarchingTechnique*>(&a))
        return x->GetStyle() == dynamic_cast<const CEMarchingTechnique*>(&b)->GetStyle();
    if (auto* x = dynamic_cast<const CEUniformChange*>(&a))
        return *x == *dynamic_cast<const CEUniformChange*>(&b);
    if (auto* x = dynamic_cast<const CEEquipmentTexture*>(&a))
    {
        auto* y = dynamic_cast<const CEEquipmentTexture*>(&b);
        return x->GetName() == y->GetName() && x->GetEqType() == y->GetEqType();
    }
    return false;
}

inline std::string JsonText(const zeq::json::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// The object that holds the event's member, as JSON text.
inline std::string EventJson(const CountEvent& event)
{
    zeq::json::Document doc(rapidjson::kObjectType);
    event.EmitJson(doc, doc.GetAllocator());
    return JsonText(doc);
}

inline zeq::json::Document ParseJson(const std::string& text)
{
    zeq::json::Document doc;
    doc.Parse(text.c_str());
    return doc;
}

// Reads one polymorphic event pointer from an archive body (after the header).
inline std::unique_ptr<CountEvent> ReadEventRecord(const std::string& body)
{
    std::istringstream in("22 serialization::archive 20 " + body);
    auto ar = zeq::archive::OpenForReading(in);
    return CreatedByArchive::ReadOwned<CountEvent>(*ar);
}

inline std::unique_ptr<CountEvent> ArchiveRoundTrip(const CountEvent& event)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        const CountEvent* pointer = &event;
        *ar << pointer;
    }
    std::istringstream in(out.str());
    auto ar = zeq::archive::OpenForReading(in);
    return CreatedByArchive::ReadOwned<CountEvent>(*ar);
}
} // namespace zeq::test
