/*
 * Implements length, normalising and JSON for the three-component vector. The JSON form may leave
 * out z, and import accepts both lengths, so either form written here can be read back.
 */
#include "foundation/VECTOR3.h"

#include <cmath>

float VECTOR3::Length() const
{
    const float sq = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    return sq == 0.0f ? 0.0f : std::sqrt(sq);
}

void VECTOR3::Normalize()
{
    const float length = Length();
    if (length == 0.0f)
    {
        // A zero vector becomes the x axis, which keeps the result at length 1.
        Set(1.0f, 0.0f, 0.0f);
        return;
    }
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
}

void VECTOR3::EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator, bool alwaysWriteZ) const
{
    value.SetArray();
    value.PushBack(static_cast<double>(v[0]), allocator);
    value.PushBack(static_cast<double>(v[1]), allocator);
    if (alwaysWriteZ || v[2] != 0.0f)
        value.PushBack(static_cast<double>(v[2]), allocator);
}

void VECTOR3::ImportJsonRapid(const zeq::json::Value& value)
{
    // Needs at least x and y; anything else resets all three components.
    if (!value.IsArray() || value.Size() < 2)
    {
        Set(0.0f, 0.0f, 0.0f);
        return;
    }
    v[0] = static_cast<float>(zeq::json::NumberOrZero(value[0]));
    v[1] = static_cast<float>(zeq::json::NumberOrZero(value[1]));
    // A missing z means 0, matching the short form that EmitJsonRapid writes.
    v[2] = value.Size() >= 3 ? static_cast<float>(zeq::json::NumberOrZero(value[2])) : 0.0f;
}
