/*
 * Converts colours between float components, JSON arrays of four numbers, wxColour and text. The
 * text conversions go through wxColour, so they carry only 8 bits per channel.
 */
#include "foundation/VECTOR4.h"

void VECTOR4::EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const
{
    value.SetArray();
    for (float c : v)
        value.PushBack(static_cast<double>(c), allocator);
}

void VECTOR4::ImportJsonRapid(const zeq::json::Value& value)
{
    // Alpha is required too: an array of three resets the colour to transparent black.
    if (!value.IsArray() || value.Size() < 4)
    {
        Set(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    for (rapidjson::SizeType i = 0; i < 4; ++i)
        v[i] = static_cast<float>(zeq::json::NumberOrZero(value[i]));
}

wxColour VECTOR4::ToWxColour() const
{
    // Truncation turns 0.5 into 127. Components should lie in 0 to 1, since larger values wrap in
    // the 8-bit cast: 2.0 gives 510 and then 254.
    auto channel = [](float c) { return static_cast<unsigned char>(static_cast<int>(c * 255.0f)); };
    return wxColour(channel(v[0]), channel(v[1]), channel(v[2]), channel(v[3]));
}

void VECTOR4::FromWxColour(const wxColour& colour)
{
    v[0] = static_cast<float>(colour.Red() / 255.0);
    v[1] = static_cast<float>(colour.Green() / 255.0);
    v[2] = static_cast<float>(colour.Blue() / 255.0);
    v[3] = static_cast<float>(colour.Alpha() / 255.0);
}

void VECTOR4::FromColourString(const wxString& text)
{
    wxColour colour;
    // Text that wxColour cannot parse leaves the current colour unchanged.
    if (colour.Set(text))
        FromWxColour(colour);
}

wxString VECTOR4::ToColourString() const
{
    return ToWxColour().GetAsString(wxC2S_CSS_SYNTAX);
}
