/*
 * Creates files and folders that must not exist beforehand, by two routes. mkostemp and mkdtemp
 * find a free random name after a prefix, while open and mkdir take the exact path given. The
 * system call both checks the name and creates the entry, so no other process can step in between.
 * The functions keep no state and report failure by returning false, with the system's reason in
 * error when the caller passed one.
 */
#include "platform/TemporaryFile.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

namespace zeq::files
{
bool CreateTemporaryFile(const wxString& folder, const wxString& prefix, wxString& path, int* fd,
                         std::string* error)
{
    // Folder "/tmp" with prefix "a." gives "/tmp/a.XXXXXX". An empty folder gets no separator, so
    // the name is relative to the current directory rather than the root.
    wxString pattern = folder;
    if (!pattern.empty() && !wxFileName::IsPathSeparator(pattern.Last()))
        pattern += wxFILE_SEP_PATH;
    pattern += prefix + "XXXXXX";
    const wxScopedCharBuffer narrow = pattern.fn_str();
    // mkostemp overwrites the six X characters in place, so it needs a writable copy; the + 1
    // takes in the terminating null.
    std::vector<char> name(narrow.data(), narrow.data() + narrow.length() + 1);
    // mkstemp creates the file with O_EXCL and mode 0600.
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0)
    {
        if (error)
            *error = std::string("cannot create a temporary file in ") + folder.utf8_string() + ": " +
                     std::strerror(errno);
        return false;
    }
    // The buffer now holds the real name. path is set only on success, so after a failure the
    // caller's value is unchanged.
    path = wxString(name.data(), *wxConvFileName);
    if (fd)
        *fd = descriptor;
    else
        ::close(descriptor);
    return true;
}

bool CreateFileExclusively(const wxString& path, int& fd, bool* existed, std::string* error)
{
    if (existed)
        *existed = false;
    // O_CREAT with O_EXCL fails with EEXIST when anything has this name, even a dangling link.
    // O_CLOEXEC keeps the descriptor out of programs started later.
    const int descriptor = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
    {
        if (existed)
            *existed = errno == EEXIST;
        if (error)
            *error = std::string("cannot create ") + path.utf8_string() + ": " + std::strerror(errno);
        return false;
    }
    fd = descriptor;
    return true;
}

bool CreateTemporaryFolder(const wxString& parent, const wxString& prefix, wxString& path, std::string* error)
{
    wxString pattern = parent;
    if (!pattern.empty() && !wxFileName::IsPathSeparator(pattern.Last()))
        pattern += wxFILE_SEP_PATH;
    pattern += prefix + "XXXXXX";
    const wxScopedCharBuffer narrow = pattern.fn_str();
    std::vector<char> name(narrow.data(), narrow.data() + narrow.length() + 1);
    // mkdtemp creates the folder with mode 0700 under a name nobody had.
    if (!mkdtemp(name.data()))
    {
        if (error)
            *error = std::string("cannot create a temporary folder in ") + parent.utf8_string() + ": " +
                     std::strerror(errno);
        return false;
    }
    path = wxString(name.data(), *wxConvFileName);
    return true;
}

bool CreateFolderExclusively(const wxString& path, bool* existed, std::string* error)
{
    if (existed)
        *existed = false;
    // mkdir makes only the last folder of the path, so a missing parent is a failure with existed
    // left false.
    if (::mkdir(path.fn_str(), 0700) != 0)
    {
        if (existed)
            *existed = errno == EEXIST;
        if (error)
            *error = std::string("cannot create ") + path.utf8_string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
} // namespace zeq::files
