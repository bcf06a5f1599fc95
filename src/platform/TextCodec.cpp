#include "platform/TextCodec.h"

namespace zeq::codec
{
namespace
{
// Windows-1252 code points for bytes 0x80..0x9F; 0 marks the five undefined bytes, which map to
// the C1 control of the same value as Windows itself does.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t Cp1252(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
    {
        char32_t mapped = kCp1252High[byte - 0x80];
        return mapped ? mapped : char32_t(byte);
    }
    return char32_t(byte);
}

// Length of the valid UTF-8 sequence starting at i, or 0 when it is not valid.
size_t Utf8SequenceAt(std::string_view s, size_t i, char32_t& out)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80)
    {
        out = b0;
        return 1;
    }
    size_t len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0)
    {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    }
    else if ((b0 & 0xF0) == 0xE0)
    {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    }
    else if ((b0 & 0xF8) == 0xF0)
    {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    }
    else
        return 0;
    if (i + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k)
    {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    out = cp;
    return len;
}
} // namespace

std::string ToNarrow(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

bool IsValidUtf8(std::string_view bytes)
{
    char32_t cp;
    for (size_t i = 0; i < bytes.size();)
    {
        const size_t n = Utf8SequenceAt(bytes, i, cp);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

wxString FromNarrow(std::string_view bytes)
{
    static_assert(wxUSE_UNICODE_WCHAR && sizeof(wxChar) == 4, "one wxChar holds any code point");
    // One pass, a piece at a time through a small buffer, into a string reserved once: every byte
    // gives at most one character, and nothing the size of the text is made twice.
    constexpr size_t kPiece = 4096;
    wxChar piece[kPiece];
    wxString result;
    result.reserve(bytes.size());
    size_t filled = 0;
    char32_t cp = 0;
    for (size_t i = 0; i < bytes.size();)
    {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        size_t n = 1;
        if (byte < 0x80)
            piece[filled++] = static_cast<wxChar>(byte);
        else if ((n = Utf8SequenceAt(bytes, i, cp)) == 0)
        {
            piece[filled++] = static_cast<wxChar>(Cp1252(byte));
            n = 1;
        }
        else
            piece[filled++] = static_cast<wxChar>(cp);
        i += n;
        if (filled == kPiece)
        {
            result.append(piece, filled);
            filled = 0;
        }
    }
    result.append(piece, filled);
    return result;
}
} // namespace zeq::codec
