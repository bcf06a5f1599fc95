// Count event: the angle of the lower body in degrees.
#pragma once

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>

#include "ensemble/CountEvent.h"

class CEAngleLowerBody : public CountEvent
{
public:
    CEAngleLowerBody(float angle = 0.0f, float delay = 0.0f);
    CEAngleLowerBody(const CEAngleLowerBody&) = default;
    // Chosen when both sides are statically CEAngleLowerBody; an assignment through a CountEvent
    // reference runs the virtual overload below instead.
    CEAngleLowerBody& operator=(const CEAngleLowerBody& rhs) = default;

    CountEvent& operator=(const CountEvent& rhs) override;
    void LoadJson(const zeq::json::Value& object) override;
    void EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const override;
    CountEvent* Clone() const override;
    wxString GetTypeName() const override;

    float GetAngle() const { return _angle; }
    void SetAngle(float angle) { _angle = angle; }

private:
    float _angle;

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        // The order is the record layout: angle first, then the base part. Swapping them, or
        // adding a field without raising the class version and testing it, would misread stored
        // records.
        ar & _angle;
        ar & boost::serialization::base_object<CountEvent>(*this);
    }
};

// The key string on the next line names the class in archives written through base pointers, so it
// must survive a renaming of the class.
BOOST_CLASS_VERSION(CEAngleLowerBody, 0)
BOOST_CLASS_EXPORT_KEY2(CEAngleLowerBody, "CEAngleLowerBody")
ZEQ_ARCHIVE_CREATED_AS(CEAngleLowerBody, CountEvent)
