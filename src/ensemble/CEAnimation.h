// Count event: an animation played on the figure's lower body, faded in over a time in seconds.
// Its archive record holds the name as a text-field record: include platform/Archive.h first
// wherever it is archived.
#pragma once

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>

#include "ensemble/CountEvent.h"

class CEAnimation : public CountEvent
{
public:
    CEAnimation(float delay = 0.0f, const wxString& animationName = wxString(), float fadeInTime = 0.5f,
                bool propagate = true);
    CEAnimation(const CEAnimation&) = default;
    CEAnimation& operator=(const CEAnimation& rhs) = default;

    CountEvent& operator=(const CountEvent& rhs) override;
    using CountEvent::operator==;
    // Full comparison: name, fade-in time and the base fields.
    bool operator==(const CEAnimation& rhs) const;
    bool operator!=(const CEAnimation& rhs) const { return !(*this == rhs); }
    void LoadJson(const zeq::json::Value& object) override;
    void EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const override;
    CountEvent* Clone() const override;
    wxString GetTypeName() const override;

    const wxString& GetAnimationName() const { return _animationName; }
    void SetAnimationName(const wxString& name) { _animationName = name; }
    float GetFadeInTime() const { return _fadeInTime; }
    void SetFadeInTime(float seconds) { _fadeInTime = seconds; }

private:
    wxString _animationName;
    float _fadeInTime;

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version)
    {
        ar & _animationName;
        if (version >= 1)
            ar & _fadeInTime;
        ar & boost::serialization::base_object<CountEvent>(*this);
    }
};

BOOST_CLASS_VERSION(CEAnimation, 1)
BOOST_CLASS_EXPORT_KEY2(CEAnimation, "CEAnimation")
ZEQ_ARCHIVE_CREATED_AS(CEAnimation, CountEvent)
