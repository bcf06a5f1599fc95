/*
 * Opens a file in the runtime folder and tries flock on it without waiting, recording whether the
 * lock was taken or refused; closing the descriptor on destruction gives it up.
 */
#include "platform/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "platform/Folders.h"

namespace zeq::instance
{
InstanceLock::InstanceLock(const wxString& fileName, Kind kind)
{
    const wxString folder = zeq::folders::RuntimeDir();
    if (!wxDirExists(folder))
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    path = folder + wxFILE_SEP_PATH + fileName;
    descriptor = ::open(path.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    const int operation = (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int result;
    do
        result = ::flock(descriptor, operation);
    while (result != 0 && errno == EINTR);
    held = result == 0;
    // Only a conflicting lock gives EWOULDBLOCK; after other errors both flags stay false.
    heldElsewhere = !held && errno == EWOULDBLOCK;
}

InstanceLock::~InstanceLock()
{
    if (descriptor >= 0)
        ::close(descriptor);
}
} // namespace zeq::instance
