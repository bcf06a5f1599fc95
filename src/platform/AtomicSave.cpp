#include "platform/AtomicSave.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ext/stdio_filebuf.h>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

#include "platform/TemporaryFile.h"

namespace zeq::files
{
namespace
{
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
} // namespace

bool SaveFileAtomically(const wxString& target, const std::function<void(std::ostream&)>& write,
                        std::string* error)
{
    const wxFileName name(target);
    wxString folder = name.GetPath();
    if (folder.empty())
        folder = ".";
    wxString temporary;
    int fd = -1;
    if (!CreateTemporaryFile(folder, "." + name.GetFullName() + ".", temporary, &fd, error))
        return false;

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
        ::unlink(temporary.fn_str());
    return written;
}
} // namespace zeq::files
