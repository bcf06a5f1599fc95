// Three floats: positions and directions in field coordinates.
#pragma once

#include "foundation/VECTOR2.h"
#include "platform/CreatedByArchive.h"

// A value type for points in space that also works with plane vectors. Going from VECTOR2 sets z
// to 0, by construction as well as by assignment, and going back loses z. Arithmetic is
// componentwise and inline, while length, normalising and JSON are in the source file. Boost
// archives store all three components, whereas JSON may omit a zero z.
class VECTOR3
{
public:
    float v[3];

    VECTOR3() : v{0.0f, 0.0f, 0.0f} {}
    VECTOR3(float x, float y, float z) : v{x, y, z} {}
    VECTOR3(const VECTOR3& other) = default;
    // Explicit, so a VECTOR2 passed where a VECTOR3 is expected needs a visible conversion.
    explicit VECTOR3(const VECTOR2& other) : v{other.v[0], other.v[1], 0.0f} {}

    void Set(float x, float y, float z)
    {
        v[0] = x;
        v[1] = y;
        v[2] = z;
    }
    VECTOR3& operator=(const VECTOR3& other) = default;
    // Overwrites z as well: assigning (1, 2) to (5, 5, 5) gives (1, 2, 0). To keep the height, set
    // the components one by one.
    VECTOR3& operator=(const VECTOR2& other)
    {
        v[0] = other.v[0];
        v[1] = other.v[1];
        v[2] = 0.0f;
        return *this;
    }

    float GetX() const { return v[0]; }
    float GetY() const { return v[1]; }
    float GetZ() const { return v[2]; }

    VECTOR3 operator+(const VECTOR3& o) const { return VECTOR3(v[0] + o.v[0], v[1] + o.v[1], v[2] + o.v[2]); }
    // Adds a plane offset; the result lies on the ground (z = 0), whatever this z was.
    VECTOR3 operator+(const VECTOR2& o) const { return VECTOR3(v[0] + o.v[0], v[1] + o.v[1], 0.0f); }
    VECTOR3 operator-(const VECTOR3& o) const { return VECTOR3(v[0] - o.v[0], v[1] - o.v[1], v[2] - o.v[2]); }
    VECTOR3 operator*(float s) const { return VECTOR3(v[0] * s, v[1] * s, v[2] * s); }
    // No check for zero; dividing by it yields infinities or NaN.
    VECTOR3 operator/(float s) const { return VECTOR3(v[0] / s, v[1] / s, v[2] / s); }
    // Keeps and adds z, unlike operator+ with a VECTOR2. A plane offset does not compile here,
    // because the conversion to VECTOR3 is explicit.
    VECTOR3& operator+=(const VECTOR3& o)
    {
        v[0] += o.v[0];
        v[1] += o.v[1];
        v[2] += o.v[2];
        return *this;
    }
    VECTOR3& operator-=(const VECTOR3& o)
    {
        v[0] -= o.v[0];
        v[1] -= o.v[1];
        v[2] -= o.v[2];
        return *this;
    }
    VECTOR3& operator*=(float s)
    {
        v[0] *= s;
        v[1] *= s;
        v[2] *= s;
        return *this;
    }
    VECTOR3& operator/=(float s)
    {
        v[0] /= s;
        v[1] /= s;
        v[2] /= s;
        return *this;
    }
    // Compares floats exactly, z included, so a point on the ground differs from the same point
    // raised slightly.
    bool operator==(const VECTOR3& o) const { return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2]; }
    bool operator!=(const VECTOR3& o) const { return !(*this == o); }
    // Valid for 0 to 2, without a check.
    float& operator[](int i) { return v[i]; }
    const float& operator[](int i) const { return v[i]; }

    float Length() const;
    // Divides by the length in all three components; a zero vector becomes (1, 0, 0).
    void Normalize();

    // [x, y, z]; when alwaysWriteZ is false and z is exactly 0, only [x, y].
    void EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator, bool alwaysWriteZ) const;
    // Takes arrays of two or more elements; with two, z becomes 0.
    void ImportJsonRapid(const zeq::json::Value& value);

private:
    friend class boost::serialization::access;
    // Writes z even when it is 0, so the archive layout is fixed, unlike the JSON form.
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & v[0] & v[1] & v[2];
    }
};

// The version given to serialize is 0 and is not looked at there; a changed layout would need a
// higher number and a branch on it.
BOOST_CLASS_VERSION(VECTOR3, 0)
BOOST_CLASS_TRACKING(VECTOR3, boost::serialization::track_never)
ZEQ_ARCHIVE_CREATED_AS(VECTOR3, VECTOR3)
