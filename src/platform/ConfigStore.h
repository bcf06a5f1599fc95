// Small named values kept per application name in a wxFileConfig file in the per-user data folder
// ("<application>.conf"): the chosen interface language, the last notification time, settings
// such as the web service's address. Every write is flushed at once.
#pragma once

#include <wx/string.h>

namespace zeq::config
{
// The file that holds the values of an application name.
wxString StorePath(const wxString& application);

// The stored value, or fallback when it is missing or unreadable.
long ReadLong(const wxString& application, const wxString& key, long fallback);
wxString ReadString(const wxString& application, const wxString& key, const wxString& fallback);
bool HasValue(const wxString& application, const wxString& key);

// False when the value could not be written.
bool WriteLong(const wxString& application, const wxString& key, long value);
bool WriteString(const wxString& application, const wxString& key, const wxString& value);
// Removes the value, and its group when that becomes empty; false when the file could not be written.
bool DeleteValue(const wxString& application, const wxString& key);
} // namespace zeq::config
