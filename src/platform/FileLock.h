// An exclusive lock that one running program holds on a file for as long as the object lives, so
// that a second instance knows the file is someone else's. The lock is advisory (a lock file
// beside the file it guards) and ends with the process, so a killed program never leaves it held.
#pragma once

#include <wx/string.h>

namespace zeq::files
{
class FileLock
{
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on lockPath (created owner-only when missing) without waiting; false when
    // another process (or another FileLock of this one) holds it or the file cannot be opened.
    // A lock already held by this object is released first.
    bool TryLock(const wxString& lockPath);
    void Release();
    bool IsHeld() const { return fd >= 0; }

private:
    int fd = -1;
};
} // namespace zeq::files
