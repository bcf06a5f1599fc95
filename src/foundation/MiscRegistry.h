// Text values of the program's own store "TremolanV2" (a configuration-store file in the per-user
// data folder): the time stamp of the newest notification seen and the local notification history.
// The store is opened and flushed around every single operation; nothing is cached.
#pragma once

#include <wx/string.h>

namespace zeq::misc
{
// The store's application name.
inline constexpr const char* kRegistryApplication = "TremolanV2";

// The value, or empty text when the store has none.
wxString ReadRegistryString(const wxString& key);
void WriteRegistryString(const wxString& key, const wxString& value);
// Deletes the value (and its group when that becomes empty).
void DeleteRegistryValue(const wxString& key);
} // namespace zeq::misc
