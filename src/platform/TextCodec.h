// Narrow text inside archives and other byte-oriented files: written as UTF-8, read as UTF-8,
// falling back to Windows-1252 for byte sequences that are not valid UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <wx/string.h>

namespace zeq::codec
{
// The UTF-8 bytes of a text.
std::string ToNarrow(const wxString& text);

// Decodes bytes: valid UTF-8 sequences as UTF-8, every other byte as Windows-1252.
wxString FromNarrow(std::string_view bytes);

// True when the whole byte string is valid UTF-8.
bool IsValidUtf8(std::string_view bytes);
} // namespace zeq::codec
