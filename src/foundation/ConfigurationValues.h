// The program's configuration values by key (the web service's address, the log upload account,
// feature switches such as "ENABLE_CASCADE_TOOL"). The application fills them at start-up; any
// window may ask.
#pragma once

#include <map>
#include <string>

#include <wx/string.h>

namespace zeq::configvalues
{
// Every value by its UTF-8 key.
inline std::map<std::string, wxString>& Values()
{
    static std::map<std::string, wxString> values;
    return values;
}

// The key's value; empty when absent.
inline wxString Get(const wxString& key)
{
    const auto found = Values().find(std::string(key.ToUTF8()));
    return found == Values().end() ? wxString() : found->second;
}

// True only when the key's value is exactly "true".
inline bool GetBool(const wxString& key)
{
    return Get(key) == "true";
}

inline void Set(const wxString& key, const wxString& value)
{
    Values()[std::string(key.ToUTF8())] = value;
}
} // namespace zeq::configvalues
