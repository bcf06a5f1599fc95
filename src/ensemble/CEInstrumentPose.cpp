/*
 * Builds, compares, copies and converts the instrument pose event. Three poses have a JSON text in
 * a table that reading and writing share; every other code counts as "other" in JSON. The
 * animation name is written whatever the pose is.
 */
#include "platform/Archive.h"

#include "ensemble/CEInstrumentPose.h"

namespace
{
struct PoseText
{
    int code;
    const char* text;
};
constexpr PoseText kPoseTexts[] = {
    {CEInstrumentPose::kPoseAttention, "attention"},
    {CEInstrumentPose::kPosePlaying, "playing"},
    {CEInstrumentPose::kPosePop, "pop"},
};
} // namespace

CEInstrumentPose::CEInstrumentPose(int poseType, float delay, const wxString& animationName, bool propagate)
    : CountEvent(kInstrumentPose, delay, propagate), _poseType(poseType), _animationName(animationName)
{
}

CountEvent& CEInstrumentPose::operator=(const CountEvent& rhs)
{
    return AssignSameKind(*this, rhs);
}

bool CEInstrumentPose::operator==(const CEInstrumentPose& rhs) const
{
    // Naming CountEvent keeps the call on the base comparison; an unqualified comparison of the
    // two events would come back here endlessly.
    return _poseType == rhs._poseType && _animationName == rhs._animationName &&
           CountEvent::operator==(static_cast<const CountEvent&>(rhs));
}

void CEInstrumentPose::LoadJson(const zeq::json::Value& object)
{
    const zeq::json::Value* inner = prv_FindMember(object);
    if (inner == nullptr)
        return;
    // A missing or unknown "poseType" therefore ends as 1713 and does not keep the earlier pose,
    // while a missing inner object changes nothing.
    _poseType = kPoseOther;
    std::string pose;
    if (zeq::json::ReadBytes(*inner, "poseType", pose))
    {
        for (const auto& entry : kPoseTexts)
            if (pose == entry.text)
                _poseType = entry.code;
    }
    zeq::json::ReadText(*inner, "animationName", _animationName);
    prv_LoadBaseJson(*inner);
}

void CEInstrumentPose::EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    zeq::json::Value inner(rapidjson::kObjectType);
    prv_EmitBaseJson(inner, allocator, true);
    // This text is deliberately absent from the table: code 1713 is written as "other3", matches
    // no row on reading and so returns as 1713. Any other code without a row, such as 5, also
    // comes back as 1713.
    const char* pose = "other3";
    for (const auto& entry : kPoseTexts)
        if (_poseType == entry.code)
            pose = entry.text;
    inner.AddMember("poseType", rapidjson::StringRef(pose), allocator);
    zeq::json::AddText(inner, "animationName", _animationName, allocator);
    prv_AddMember(object, inner, allocator);
}

CountEvent* CEInstrumentPose::Clone() const
{
    auto* copy = new CEInstrumentPose();
    *copy = *this;
    return copy;
}

wxString CEInstrumentPose::GetTypeName() const
{
    // Differs from the class name and the archive key, which both say CEInstrumentPose.
    return wxS("equipmentPose");
}

BOOST_CLASS_EXPORT_IMPLEMENT(CEInstrumentPose)
