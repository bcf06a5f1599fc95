/*
 * Builds, compares, copies and converts the event that names an animation and its fade-in time.
 * JSON goes through an inner object holding the two own fields and the base fields, and Clone goes
 * through the defaulted assignment.
 */
#include "platform/Archive.h"

#include "ensemble/CEAnimation.h"

CEAnimation::CEAnimation(float delay, const wxString& animationName, float fadeInTime, bool propagate)
    : CountEvent(kAnimation, delay, propagate), _animationName(animationName), _fadeInTime(fadeInTime)
{
}

CountEvent& CEAnimation::operator=(const CountEvent& rhs)
{
    return AssignSameKind(*this, rhs);
}

bool CEAnimation::operator==(const CEAnimation& rhs) const
{
    // The qualified call compares just the base part; writing *this == rhs here would call this
    // same function without end. Fade-in times are compared exactly, with no tolerance.
    return _animationName == rhs._animationName && _fadeInTime == rhs._fadeInTime &&
           CountEvent::operator==(static_cast<const CountEvent&>(rhs));
}

void CEAnimation::LoadJson(const zeq::json::Value& object)
{
    const zeq::json::Value* inner = prv_FindMember(object);
    if (inner == nullptr)
        return;
    zeq::json::ReadText(*inner, "animationName", _animationName);
    zeq::json::ReadFloat(*inner, "fadeInTime", _fadeInTime);
    prv_LoadBaseJson(*inner);
}

void CEAnimation::EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    zeq::json::Value inner(rapidjson::kObjectType);
    prv_EmitBaseJson(inner, allocator, true);
    zeq::json::AddText(inner, "animationName", _animationName, allocator);
    zeq::json::AddFloat(inner, "fadeInTime", _fadeInTime, allocator);
    prv_AddMember(object, inner, allocator);
}

CountEvent* CEAnimation::Clone() const
{
    // Starts from a default event, whose 0.5 second fade-in is then overwritten by the assignment.
    // The caller must delete the result.
    auto* copy = new CEAnimation();
    *copy = *this;
    return copy;
}

wxString CEAnimation::GetTypeName() const
{
    return wxS("animationEvent");
}

BOOST_CLASS_EXPORT_IMPLEMENT(CEAnimation)
