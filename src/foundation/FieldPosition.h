// A performer's or a dot's position in field coordinates: one unit is 10 feet, the origin is the
// field's centre, x along the length, y from front (negative) to back, z up.
#pragma once

#include <boost/serialization/export.hpp>
#include <boost/serialization/void_cast.hpp>

#include "foundation/Position.h"
#include "platform/CreatedByArchive.h"

class FieldPosition : public Position
{
public:
    // One pace (22.5 inches) in field units.
    static constexpr float kPace = 0.1875f;
    // A position further than this from the field's centre on either axis lies outside any field
    // (the longest field is 10,000 feet, 1,000 units) and everything a drill places beside it.
    static constexpr float kFarthest = 2000.0f;

    FieldPosition();
    FieldPosition(float x, float y);
    ~FieldPosition() override;

    float GetX() const { return position.v[0]; }
    float GetY() const { return position.v[1]; }
    void SetX(float x) { position.v[0] = x; }
    void SetY(float y) { position.v[1] = y; }
    // Sets x and y and puts the position on the ground.
    void Set(float x, float y) { position.Set(x, y, 0.0f); }

    VECTOR3& GetVector() override { return position; }
    const VECTOR3& GetVector() const { return position; }
    void SetVector(VECTOR3& vector) override { position = vector; }

    void EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const;
    void ImportJsonRapid(const zeq::json::Value& value);

private:
    VECTOR3 position;

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        // No base part is written; the cast is registered so the position saves through a Position*.
        boost::serialization::void_cast_register<FieldPosition, Position>();
        ar & position.v[0] & position.v[1] & position.v[2];
    }
};

BOOST_CLASS_VERSION(FieldPosition, 0)
BOOST_CLASS_TRACKING(FieldPosition, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY2(FieldPosition, "FieldPosition")
ZEQ_ARCHIVE_CREATED_AS(FieldPosition, FieldPosition)
