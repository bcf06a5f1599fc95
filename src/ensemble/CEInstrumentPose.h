// Count event: the instrument pose of the upper body; pose 1713 plays the event's animation
// instead of one of the three instrument poses.
#pragma once

#include <string>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>

#include "ensemble/CountEvent.h"
#include "platform/TextCodec.h"

class CEInstrumentPose : public CountEvent
{
public:
    static constexpr int kPoseAttention = 1710;
    static constexpr int kPosePlaying = 1711;
    static constexpr int kPosePop = 1712;
    static constexpr int kPoseOther = 1713;

    CEInstrumentPose(int poseType = kPoseAttention, float delay = 0.0f, const wxString& animationName = wxString(),
                     bool propagate = true);
    CEInstrumentPose(const CEInstrumentPose&) = default;
    CEInstrumentPose& operator=(const CEInstrumentPose& rhs) = default;

    CountEvent& operator=(const CountEvent& rhs) override;
    using CountEvent::operator==;
    // Full comparison: pose type, animation name and the base fields.
    bool operator==(const CEInstrumentPose& rhs) const;
    bool operator!=(const CEInstrumentPose& rhs) const { return !(*this == rhs); }
    // Finding the member sets pose 1713 before "poseType" is looked at.
    void LoadJson(const zeq::json::Value& object) override;
    void EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const override;
    CountEvent* Clone() const override;
    wxString GetTypeName() const override;

    int GetPoseType() const { return _poseType; }
    void SetPoseType(int poseType) { _poseType = poseType; }
    const wxString& GetAnimationName() const { return _animationName; }
    void SetAnimationName(const wxString& name) { _animationName = name; }

private:
    std::int32_t _poseType;
    wxString _animationName;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        ar & _poseType;
        const std::string name = zeq::codec::ToNarrow(_animationName);
        ar & name;
        ar & boost::serialization::base_object<CountEvent>(*this);
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int version)
    {
        ar & _poseType;
        if (version == 0)
        {
            // The oldest records kept the delay here; a base record that holds one sets it again.
            float delay = 0.0f;
            ar & delay;
            SetDelay(delay);
        }
        if (version >= 2)
        {
            std::string name;
            ar & name;
            _animationName = zeq::codec::FromNarrow(name);
        }
        ar & boost::serialization::base_object<CountEvent>(*this);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(CEInstrumentPose, 2)
BOOST_CLASS_EXPORT_KEY2(CEInstrumentPose, "CEInstrumentPose")
ZEQ_ARCHIVE_CREATED_AS(CEInstrumentPose, CountEvent)
