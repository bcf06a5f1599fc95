/*
 * Collects pieces of data in a temporary file, then renames it over the target. The calls go Open,
 * any number of Write, then Commit, sharing one stream and one temporary path. A null stream means
 * no save is under way, and an empty path means nothing is left to remove. Abandon restores both,
 * so a second Open or the destructor drops an unfinished save.
 */
#include "platform/StreamedSave.h"

#include <unistd.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "platform/TemporaryFile.h"

namespace zeq::files
{
StreamedSave::~StreamedSave()
{
    Abandon();
}

bool StreamedSave::Open(const wxString& path, std::string& error)
{
    Abandon();
    target = path;
    const wxFileName name(path);
    const wxString folder = name.GetPath();
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
    {
        error = "cannot create the folder " + std::string(folder.ToUTF8());
        return false;
    }
    int fd = -1;
    // For a target named data.txt the name is ".data.txt." plus six random characters.
    if (!CreateTemporaryFile(folder, "." + name.GetFullName() + ".", temporary, &fd, &error))
        return false;
    // On success the stream owns the descriptor and fclose closes both; only on failure is fd
    // closed by hand.
    file = ::fdopen(fd, "wb");
    if (file == nullptr)
    {
        ::close(fd);
        ::unlink(temporary.fn_str());
        temporary.clear();
        error = "cannot open the temporary file";
        return false;
    }
    return true;
}

bool StreamedSave::Write(const char* data, std::size_t size)
{
    return file != nullptr && std::fwrite(data, 1, size, file) == size;
}

bool StreamedSave::Commit(std::string& error)
{
    if (file == nullptr)
    {
        error = "nothing to save";
        return false;
    }
    // The stream's buffer must reach the kernel before fsync can push it to disk, and both come
    // before the rename.
    const bool written = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    // fclose ends the stream even when it fails, so the pointer is cleared before Abandon could
    // close it again.
    file = nullptr;
    if (!written || !closed)
    {
        error = "cannot write " + std::string(temporary.ToUTF8());
        Abandon();
        return false;
    }
    if (std::rename(temporary.fn_str(), target.fn_str()) != 0)
    {
        error = "cannot rename " + std::string(temporary.ToUTF8()) + " to " + std::string(target.ToUTF8());
        Abandon();
        return false;
    }
    // The temporary name no longer exists; clearing it keeps a later Abandon from unlinking
    // anything.
    temporary.clear();
    return true;
}

void StreamedSave::Abandon()
{
    if (file != nullptr)
        std::fclose(file);
    file = nullptr;
    if (!temporary.empty())
        ::unlink(temporary.fn_str());
    temporary.clear();
}
} // namespace zeq::files
