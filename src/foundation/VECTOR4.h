// Four floats: RGBA colours with components from 0 to 1.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include "foundation/VECTOR3.h"

// A value type for colours in the order red, green, blue, alpha, which JSON and archives keep as
// well. The operators treat alpha like the other components and do not limit results to 0 to 1, so
// sums and multiples may leave that range. Such values need to be brought back before ToWxColour,
// which works with 8-bit channels.
class VECTOR4
{
public:
    float v[4];

    // The default is black and fully transparent, not opaque.
    VECTOR4() : v{0.0f, 0.0f, 0.0f, 0.0f} {}
    VECTOR4(float r, float g, float b, float a) : v{r, g, b, a} {}
    VECTOR4(const VECTOR4& other) = default;

    void Set(float r, float g, float b, float a)
    {
        v[0] = r;
        v[1] = g;
        v[2] = b;
        v[3] = a;
    }
    VECTOR4& operator=(const VECTOR4& other) = default;

    float GetA() const { return v[3]; }

    VECTOR4 operator+(const VECTOR4& o) const
    {
        return VECTOR4(v[0] + o.v[0], v[1] + o.v[1], v[2] + o.v[2], v[3] + o.v[3]);
    }
    VECTOR4 operator-(const VECTOR4& o) const
    {
        return VECTOR4(v[0] - o.v[0], v[1] - o.v[1], v[2] - o.v[2], v[3] - o.v[3]);
    }
    // Scales alpha too, so halving a colour also makes it half as opaque.
    VECTOR4 operator*(float s) const { return VECTOR4(v[0] * s, v[1] * s, v[2] * s, v[3] * s); }
    VECTOR4& operator+=(const VECTOR4& o)
    {
        for (int i = 0; i < 4; ++i)
            v[i] += o.v[i];
        return *this;
    }
    VECTOR4& operator-=(const VECTOR4& o)
    {
        for (int i = 0; i < 4; ++i)
            v[i] -= o.v[i];
        return *this;
    }
    VECTOR4& operator*=(float s)
    {
        for (float& c : v)
            c *= s;
        return *this;
    }
    // The divisor must not be zero; there is no check.
    VECTOR4& operator/=(float s)
    {
        for (float& c : v)
            c /= s;
        return *this;
    }
    // Exact on all four floats. Colours that look alike on screen can differ here, because 8-bit
    // channels drop the finer steps.
    bool operator==(const VECTOR4& o) const
    {
        return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2] && v[3] == o.v[3];
    }
    bool operator!=(const VECTOR4& o) const { return !(*this == o); }
    // The index has to be 0 to 3.
    float& operator[](int i) { return v[i]; }
    const float& operator[](int i) const { return v[i]; }

    void EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const;
    void ImportJsonRapid(const zeq::json::Value& value);

    // 8-bit channels: each component times 255, truncated toward zero.
    wxColour ToWxColour() const;
    // Divides each channel by 255, so 255 becomes 1 and 0 stays 0; alpha is taken over too.
    void FromWxColour(const wxColour& colour);
    // Invalid text changes nothing, so a default set beforehand survives.
    void FromColourString(const wxString& text);
    wxString ToColourString() const;

private:
    friend class boost::serialization::access;
    // Components are archived one after another, with the same order for loading and saving.
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & v[0] & v[1] & v[2] & v[3];
    }
};

BOOST_CLASS_VERSION(VECTOR4, 0)
BOOST_CLASS_TRACKING(VECTOR4, boost::serialization::track_never)
