/*
 * Holds the parts of the plane vector that need maths functions, the full VECTOR3 type or JSON
 * access. In JSON a vector is an array of two numbers, and import falls back to zeros rather than
 * reporting an error.
 */
#include "foundation/VECTOR2.h"

#include <cmath>

#include "foundation/Misc.h"
#include "foundation/VECTOR3.h"

VECTOR2::VECTOR2(const VECTOR3& other) : v{other.v[0], other.v[1]} {}

VECTOR2& VECTOR2::operator=(const VECTOR3& other)
{
    v[0] = other.v[0];
    v[1] = other.v[1];
    return *this;
}

float VECTOR2::Length() const
{
    const float sq = LengthSquared();
    return sq == 0.0f ? 0.0f : std::sqrt(sq);
}

void VECTOR2::Normalize()
{
    const float length = Length();
    if (length == 0.0f)
    {
        // The zero vector has no direction; it becomes the x axis so that the result still has
        // length 1.
        Set(1.0f, 0.0f);
        return;
    }
    v[0] /= length;
    v[1] /= length;
}

float VECTOR2::GetAngle() const
{
    // Handled apart to avoid dividing by zero.
    if (v[0] == 0.0f)
        return v[1] > 0.0f ? 90.0f : -90.0f;
    const float a = static_cast<float>(zeq::misc::RadToDeg(std::atan(v[1] / v[0])));
    // atan covers only the right half-plane, so the left half is shifted by a half turn: (-1, 1)
    // gives -45 + 180 = 135 and (-1, -1) gives 45 - 180 = -135.
    if (v[0] < 0.0f)
        return v[1] >= 0.0f ? a + 180.0f : a - 180.0f;
    return a;
}

VECTOR2 VECTOR2::Rotate(double degrees) const
{
    const double radians = zeq::misc::DegToRad(degrees);
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    return VECTOR2(v[0] * c - v[1] * s, v[0] * s + v[1] * c);
}

void VECTOR2::EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const
{
    value.SetArray();
    value.PushBack(static_cast<double>(v[0]), allocator);
    value.PushBack(static_cast<double>(v[1]), allocator);
}

void VECTOR2::ImportJsonRapid(const zeq::json::Value& value)
{
    // Elements after the second are ignored.
    if (!value.IsArray() || value.Size() < 2)
    {
        Set(0.0f, 0.0f);
        return;
    }
    v[0] = static_cast<float>(zeq::json::NumberOrZero(value[0]));
    v[1] = static_cast<float>(zeq::json::NumberOrZero(value[1]));
}
