/*
 * Most lookups first ask whether a base folder is set and, if so, answer with a path below it;
 * otherwise they ask the toolkit or the environment. The base is one value shared by the whole
 * process, so setting it changes every later lookup except ExecutableDir.
 */
#include "platform/Folders.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace zeq::folders
{
namespace
{
wxString& Base()
{
    static wxString base;
    return base;
}

wxString Under(const wxString& name)
{
    return Base() + wxFILE_SEP_PATH + name;
}

wxString WithoutTrailingSeparator(wxString path)
{
    // The length test keeps the root "/" whole, while "/home/u//" becomes "/home/u".
    while (path.length() > 1 && wxFileName::IsPathSeparator(path.Last()))
        path.RemoveLast();
    return path;
}
} // namespace

wxString DocumentsDir()
{
    if (!Base().empty())
        return Under("Documents");
    return WithoutTrailingSeparator(wxStandardPaths::Get().GetDocumentsDir());
}

wxString UserDataDir()
{
    if (!Base().empty())
        return Under("UserData");
    return WithoutTrailingSeparator(wxStandardPaths::Get().GetUserDataDir());
}

wxString DownloadsDir()
{
    if (!Base().empty())
        return Under("Downloads");
    return WithoutTrailingSeparator(wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Downloads));
}

wxString HomeDir()
{
    if (!Base().empty())
        return Base();
    return WithoutTrailingSeparator(wxGetHomeDir());
}

wxString RuntimeDir()
{
    if (!Base().empty())
        return Under("Runtime");
    wxString runtime;
    // A variable that is unset, empty or names no existing folder leads to the per-user data
    // folder instead.
    if (wxGetEnv("XDG_RUNTIME_DIR", &runtime) && !runtime.empty() && wxDirExists(runtime))
        return WithoutTrailingSeparator(runtime);
    return UserDataDir();
}

wxString ExecutableDir()
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

bool EnsureUserDataDir()
{
    const wxString dir = UserDataDir();
    return wxFileName::DirExists(dir) || wxFileName::Mkdir(dir, 0777, wxPATH_MKDIR_FULL);
}

void SetBaseFolder(const wxString& base)
{
    // Trimmed here because Under adds its own separator.
    Base() = WithoutTrailingSeparator(base);
}
} // namespace zeq::folders
