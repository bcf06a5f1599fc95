// A lock file in the user's runtime folder, held with flock for as long as the object lives (or
// the process runs). Exclusive locks tell whether another instance of the program runs; a shared
// lock only marks that one does.
#pragma once

#include <wx/string.h>

namespace zeq::instance
{
class InstanceLock
{
public:
    enum class Kind
    {
        Exclusive,
        Shared
    };
    // Creates the runtime folder when needed, opens (creating) the file name there and tries the
    // lock without waiting.
    InstanceLock(const wxString& fileName, Kind kind);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The lock was taken.
    bool IsHeld() const { return held; }
    // The file could be opened but the lock was refused: another process holds it.
    bool IsHeldElsewhere() const { return heldElsewhere; }
    const wxString& GetPath() const { return path; }

private:
    wxString path;
    int descriptor = -1;
    bool held = false;
    bool heldElsewhere = false;
};
} // namespace zeq::instance
