/*
 * Builds, copies and converts the lower-body angle event; its JSON fields sit in an inner object
 * that prv_FindMember looks up for reading and prv_AddMember attaches after writing.
 */
#include "platform/Archive.h"

#include "ensemble/CEAngleLowerBody.h"

CEAngleLowerBody::CEAngleLowerBody(float angle, float delay) : CountEvent(kAngleLowerBody, delay, true), _angle(angle) {}

CountEvent& CEAngleLowerBody::operator=(const CountEvent& rhs)
{
    return AssignSameKind(*this, rhs);
}

void CEAngleLowerBody::LoadJson(const zeq::json::Value& object)
{
    const zeq::json::Value* inner = prv_FindMember(object);
    // Without that member the event is left exactly as it was, since no field has been touched
    // yet.
    if (inner == nullptr)
        return;
    zeq::json::ReadFloat(*inner, "angle", _angle);
    prv_LoadBaseJson(*inner);
}

void CEAngleLowerBody::EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    zeq::json::Value inner(rapidjson::kObjectType);
    prv_EmitBaseJson(inner, allocator, false);
    zeq::json::AddFloat(inner, "angle", _angle, allocator);
    prv_AddMember(object, inner, allocator);
}

CountEvent* CEAngleLowerBody::Clone() const
{
    // The caller owns the new object. The assignment below takes the defaulted CEAngleLowerBody
    // overload, an exact match, over the CountEvent one.
    auto* copy = new CEAngleLowerBody();
    *copy = *this;
    return copy;
}

wxString CEAngleLowerBody::GetTypeName() const
{
    return wxS("angleLowerBody");
}

BOOST_CLASS_EXPORT_IMPLEMENT(CEAngleLowerBody)
