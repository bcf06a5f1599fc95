#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zeq::files
{
FileLock::~FileLock()
{
    Release();
}

bool FileLock::TryLock(const wxString& lockPath)
{
    Release();
    const int descriptor = ::open(lockPath.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return false;
    // flock locks belong to the open file description: a second open in this process is refused
    // as another process is.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(descriptor);
        return false;
    }
    fd = descriptor;
    return true;
}

void FileLock::Release()
{
    if (fd < 0)
        return;
    ::flock(fd, LOCK_UN);
    ::close(fd);
    fd = -1;
}
} // namespace zeq::files
