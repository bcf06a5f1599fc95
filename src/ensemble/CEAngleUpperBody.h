// Count event: the facing of the upper body (an angle in degrees and a facing type).
#pragma once

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>

#include "ensemble/CountEvent.h"

class CEAngleUpperBody : public CountEvent
{
public:
    // Facing types; 1703 and 1704 are facing values that happen to equal two type-code numbers.
    static constexpr int kFacingNone = 0;
    // These numbers are stored as they are in archive records, so changing one would alter the
    // meaning of facings already saved.
    static constexpr int kFacingDot = 1703;
    static constexpr int kFacingDotReverse = 1704;
    static constexpr int kFacingSide1 = 20;
    static constexpr int kFacingSide2 = 21;

    // With no arguments this gives angle 0, no facing and no delay, the state Clone starts from
    // before it assigns the real values.
    CEAngleUpperBody(float angle = 0.0f, int facingType = kFacingNone, float delay = 0.0f);
    CEAngleUpperBody(const CEAngleUpperBody&) = default;
    CEAngleUpperBody& operator=(const CEAngleUpperBody& rhs) = default;

    CountEvent& operator=(const CountEvent& rhs) override;
    void LoadJson(const zeq::json::Value& object) override;
    void EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const override;
    CountEvent* Clone() const override;
    wxString GetTypeName() const override;

    int GetFacingType() const { return _facingType; }
    // Takes any int without a check; a code outside the five constants is kept in memory and in
    // the archive, but has no JSON text.
    void SetFacingType(int facingType) { _facingType = facingType; }
    float GetAngle() const { return _angle; }
    void SetAngle(float angle) { _angle = angle; }

private:
    // The fixed width keeps the archived field the same size whatever the platform's int is.
    std::int32_t _facingType;
    float _angle;

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        // Facing type, angle, base part: reading relies on this same order, and the version
        // argument is unused because there is only one layout.
        ar & _facingType;
        ar & _angle;
        ar & boost::serialization::base_object<CountEvent>(*this);
    }
};

BOOST_CLASS_VERSION(CEAngleUpperBody, 0)
BOOST_CLASS_EXPORT_KEY2(CEAngleUpperBody, "CEAngleUpperBody")
ZEQ_ARCHIVE_CREATED_AS(CEAngleUpperBody, CountEvent)
