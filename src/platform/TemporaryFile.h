// Temporary files are created exclusively (never opening a file someone else made) and readable
// by the owner only.
#pragma once

#include <string>

#include <wx/string.h>

namespace zeq::files
{
// Creates a new, empty file in folder whose name starts with prefix and ends with a random part.
// On success path receives its full name and, when fd is given, it receives the open descriptor
// (the caller closes it); otherwise the file is closed. On failure returns false and sets error.
bool CreateTemporaryFile(const wxString& folder, const wxString& prefix, wxString& path, int* fd = nullptr,
                         std::string* error = nullptr);

// Creates the file at path only when no file of that name exists (never opening one someone else
// made), readable by the owner only. On success fd receives the open descriptor (the caller
// closes it). On failure returns false; existed tells whether a file of that name was in the way.
bool CreateFileExclusively(const wxString& path, int& fd, bool* existed = nullptr, std::string* error = nullptr);

// Creates a new folder in parent whose name starts with prefix and ends with a random part,
// usable by the owner only; path receives its full name. False (with error set) on failure.
bool CreateTemporaryFolder(const wxString& parent, const wxString& prefix, wxString& path,
                           std::string* error = nullptr);

// Creates the folder at path, usable by the owner only, only when nothing of that name exists
// (a link in the way is not followed). False on failure; existed tells whether something of that
// name was in the way.
bool CreateFolderExclusively(const wxString& path, bool* existed = nullptr, std::string* error = nullptr);
} // namespace zeq::files
