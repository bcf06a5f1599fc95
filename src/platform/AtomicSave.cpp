#include "platform/AtomicSave.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ext/stdio_filebuf.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

#include "platform/Log.h"
#include "platform/TemporaryFile.h"

namespace zeq::files
{
namespace
{
// The random part that the temporary file's name ends with.
constexpr std::size_t kRandomPartLength = 6;

mode_t PermissionsFor(const wxString& target)
{
    struct stat info;
    if (::stat(target.fn_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Closes the buffer; false when flushing or closing fails. A stream whose locale was changed while
// its writes were failing (as archives do on leaving) throws from the close: that is a failure too,
// and the descriptor is closed all the same.
bool CloseQuietly(__gnu_cxx::stdio_filebuf<char>& buffer)
{
    try
    {
        return buffer.close() != nullptr;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

void SetError(std::string* error, const std::string& what, const wxString& path)
{
    if (error)
        *error = what + " " + path.utf8_string() + ": " + std::strerror(errno);
}

wxString FolderOf(const wxString& target)
{
    const wxString folder = wxFileName(target).GetPath();
    return folder.empty() ? wxString(".") : folder;
}

// Flushes the folder's entries to disk, so that a rename in it survives a power loss. File systems
// that cannot flush a folder say so with EINVAL, and need nothing more.
bool SyncFolder(const wxString& folder)
{
    const int fd = ::open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
}

// Removes path when it is a regular file of this user, last written before cutoff and not held by
// a save in progress (a save holds a lock on its temporary file until it closes it).
bool RemoveWhenAbandoned(const std::string& path, time_t cutoff)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_mtime >= cutoff)
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat opened;
    bool removed = false;
    if (::fstat(fd, &opened) == 0 && opened.st_ino == info.st_ino && opened.st_dev == info.st_dev &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        removed = ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

// Calls visit with the name of every entry of folder.
template <class Visit>
void ForEachEntry(const wxString& folder, Visit visit)
{
    DIR* dir = ::opendir(folder.fn_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir))
        visit(std::string(entry->d_name));
    ::closedir(dir);
}

int RemoveStale(const wxString& folder, const std::string* onlyTarget, std::chrono::seconds minimumAge)
{
    const time_t cutoff = ::time(nullptr) - static_cast<time_t>(minimumAge.count());
    const std::string prefix = std::string(folder.fn_str()) + "/";
    int removed = 0;
    ForEachEntry(folder, [&](const std::string& name) {
        std::string target;
        if (IsTemporaryFileName(name, &target) && (onlyTarget == nullptr || target == *onlyTarget) &&
            RemoveWhenAbandoned(prefix + name, cutoff))
            ++removed;
    });
    if (removed > 0)
        ZLOG_STATUS("zeq::files::RemoveStaleTemporaryFiles", "removed %d abandoned temporary files in %s", removed,
                    folder);
    return removed;
}
} // namespace

bool IsTemporaryFileName(const std::string& name, std::string* target)
{
    // "." + target + "." + the random part
    if (name.size() < kRandomPartLength + 3 || name.front() != '.' ||
        name[name.size() - kRandomPartLength - 1] != '.')
        return false;
    for (std::size_t i = name.size() - kRandomPartLength; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    if (target)
        *target = name.substr(1, name.size() - kRandomPartLength - 2);
    return true;
}

int RemoveStaleTemporaryFiles(const wxString& target, std::chrono::seconds minimumAge)
{
    const std::string name(wxFileName(target).GetFullName().fn_str());
    return RemoveStale(FolderOf(target), &name, minimumAge);
}

int RemoveStaleTemporaryFilesIn(const wxString& folder, std::chrono::seconds minimumAge)
{
    return RemoveStale(folder, nullptr, minimumAge);
}

bool SaveFileAtomically(const wxString& target, const std::function<void(std::ostream&)>& write,
                        std::string* error)
{
    const wxFileName name(target);
    const wxString folder = FolderOf(target);
    RemoveStaleTemporaryFiles(target);
    wxString temporary;
    int fd = -1;
    if (!CreateTemporaryFile(folder, "." + name.GetFullName() + ".", temporary, &fd, error))
        return false;
    // Held until the file is closed: another save's clean-up leaves a file in use alone.
    ::flock(fd, LOCK_EX | LOCK_NB);

    bool written = false;
    {
        __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::out | std::ios::binary);
        std::ostream out(&buffer);
        try
        {
            write(out);
        }
        catch (...)
        {
            CloseQuietly(buffer);
            ::unlink(temporary.fn_str());
            throw;
        }
        out.flush();
        written = out.good() && ::fchmod(fd, PermissionsFor(target)) == 0 && ::fsync(fd) == 0;
        if (!written)
            SetError(error, "cannot write", temporary);
        // Closing the buffer closes the descriptor.
        if (!CloseQuietly(buffer) && written)
        {
            written = false;
            SetError(error, "cannot close", temporary);
        }
    }
    if (written && std::rename(temporary.fn_str(), target.fn_str()) != 0)
    {
        written = false;
        SetError(error, "cannot replace", target);
    }
    if (!written)
    {
        ::unlink(temporary.fn_str());
        return false;
    }
    // The new file is in place; until the folder is on disk a power loss could still bring back
    // the old one, so a failure here is reported.
    if (!SyncFolder(folder))
    {
        SetError(error, "cannot flush the folder", folder);
        return false;
    }
    return true;
}
} // namespace zeq::files
