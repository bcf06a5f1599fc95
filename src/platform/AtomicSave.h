// Saving a file so that a failure never damages the file already there: the contents go to a
// temporary file in the target's folder, which replaces the target only after every write, the
// flush to disk and the close succeeded.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include <wx/string.h>

namespace zeq::files
{
// Calls write with a stream on the temporary file, then renames it over target. Returns false and
// sets error when the file cannot be created, written, flushed, closed or renamed; the target is
// then untouched and the temporary file removed. An exception thrown by write removes the
// temporary file and is passed on. The new file keeps the old file's permissions, or gets the
// usual ones for a new file.
bool SaveFileAtomically(const wxString& target, const std::function<void(std::ostream&)>& write,
                        std::string* error = nullptr);
} // namespace zeq::files
