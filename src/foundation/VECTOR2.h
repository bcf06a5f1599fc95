// Two floats: points and offsets in the plane.
#pragma once

#include <boost/serialization/access.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "foundation/Json.h"
#include "platform/CreatedByArchive.h"

// Defines a small value type for plane coordinates, with componentwise arithmetic inline and the
// longer operations declared for the source file. VECTOR3 is only declared here because its own
// header includes this one; the members that take a VECTOR3 are therefore defined elsewhere.
// Values can be saved in two ways, through Boost archives with serialize or as JSON.
class VECTOR3;

class VECTOR2
{
public:
    // Index 0 is x and index 1 is y; archives and JSON both keep this order.
    float v[2];

    VECTOR2() : v{0.0f, 0.0f} {}
    VECTOR2(float x, float y) : v{x, y} {}
    VECTOR2(const VECTOR2& other) = default;
    // Drops z. Being explicit, it keeps a position in space from silently becoming a plane point
    // in a call.
    explicit VECTOR2(const VECTOR3& other);

    void Set(float x, float y)
    {
        v[0] = x;
        v[1] = y;
    }
    VECTOR2& operator=(const VECTOR2& other) = default;
    // Also drops z, but unlike the constructor it applies to a plain assignment without a cast.
    VECTOR2& operator=(const VECTOR3& other);

    float GetX() const { return v[0]; }
    float GetY() const { return v[1]; }

    VECTOR2 operator+(const VECTOR2& o) const { return VECTOR2(v[0] + o.v[0], v[1] + o.v[1]); }
    VECTOR2 operator-(const VECTOR2& o) const { return VECTOR2(v[0] - o.v[0], v[1] - o.v[1]); }
    VECTOR2 operator*(float s) const { return VECTOR2(v[0] * s, v[1] * s); }
    VECTOR2& operator+=(const VECTOR2& o)
    {
        v[0] += o.v[0];
        v[1] += o.v[1];
        return *this;
    }
    VECTOR2& operator-=(const VECTOR2& o)
    {
        v[0] -= o.v[0];
        v[1] -= o.v[1];
        return *this;
    }
    VECTOR2& operator*=(float s)
    {
        v[0] *= s;
        v[1] *= s;
        return *this;
    }
    // The divisor is not checked; zero gives infinities or NaN.
    VECTOR2& operator/=(float s)
    {
        v[0] /= s;
        v[1] /= s;
        return *this;
    }
    // Exact comparison without tolerance, so results of different calculations may differ in the
    // last bits.
    bool operator==(const VECTOR2& o) const { return v[0] == o.v[0] && v[1] == o.v[1]; }
    bool operator!=(const VECTOR2& o) const { return !(*this == o); }
    // The index must be 0 or 1; it is not checked.
    float& operator[](int i) { return v[i]; }
    const float& operator[](int i) const { return v[i]; }

    // Avoids the square root, which is enough when lengths are only compared.
    float LengthSquared() const { return v[0] * v[0] + v[1] * v[1]; }
    float Length() const;
    void Normalize();
    // Direction in degrees, in (-180, 180]; the zero vector gives -90.
    float GetAngle() const;
    // This vector turned counter-clockwise by the angle in degrees.
    VECTOR2 Rotate(double degrees) const;

    void EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const;
    void ImportJsonRapid(const zeq::json::Value& value);

private:
    friend class boost::serialization::access;
    // Reading and writing share this function, so changing the order or number of components
    // changes the archive format in both directions.
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & v[0] & v[1];
    }
};

// Without tracking, each vector is stored as a plain value, with no record of object addresses to
// recognise repeats.
BOOST_CLASS_VERSION(VECTOR2, 0)
BOOST_CLASS_TRACKING(VECTOR2, boost::serialization::track_never)
ZEQ_ARCHIVE_CREATED_AS(VECTOR2, VECTOR2)
