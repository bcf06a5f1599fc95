// Saving a file so that a failure never damages the file already there: the contents go to a
// temporary file in the target's folder, which replaces the target only after every write, the
// flush to disk and the close succeeded. The folder is flushed after the rename, so that a saved
// file outlives a power loss, and temporary files left by saves that were killed are removed.
#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include <wx/string.h>

namespace zeq::files
{
// How old an abandoned temporary file must be before it is removed: older than any save still in
// progress could be, since a save writes its file continuously.
inline constexpr std::chrono::minutes kStaleTemporaryAge {10};

// Calls write with a stream on the temporary file, then renames it over target. Returns false and
// sets error when the file cannot be created, written, flushed, closed or renamed; the target is
// then untouched and the temporary file removed. An exception thrown by write removes the
// temporary file and is passed on. The new file keeps the old file's permissions, or gets the
// usual ones for a new file. When the folder cannot be flushed after the rename, the new file is
// in place but false is returned all the same: the save is not known to be on disk. Temporary files
// of the same target left by killed saves are removed once they are older than kStaleTemporaryAge.
bool SaveFileAtomically(const wxString& target, const std::function<void(std::ostream&)>& write,
                        std::string* error = nullptr);

// Removes the temporary files that saves of target left when they were killed, once they are
// older than minimumAge and no save holds them. Returns how many were removed.
int RemoveStaleTemporaryFiles(const wxString& target, std::chrono::seconds minimumAge = kStaleTemporaryAge);

// The same for the temporary files of every target in folder, as start-up does.
int RemoveStaleTemporaryFilesIn(const wxString& folder, std::chrono::seconds minimumAge = kStaleTemporaryAge);

// True when name (without folder) has the form of a save's temporary file: "." + the target's
// name + "." + six letters or digits; the target's name goes to target when given.
bool IsTemporaryFileName(const std::string& name, std::string* target = nullptr);
} // namespace zeq::files
