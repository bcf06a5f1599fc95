#include "foundation/StoredPaths.h"

#include <wx/filename.h>

namespace
{
// Absolute, with "." and ".." resolved and links of the last part kept; environment variables and
// "~" are not expanded, since stored paths come from files.
constexpr int kStoredPathNormalisation = wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG;

wxString StoredPathsFolderOf(const wxString& referenceFile)
{
    wxFileName reference(referenceFile);
    reference.Normalize(kStoredPathNormalisation);
    return reference.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}
} // namespace

bool IsRelativePath(const wxString& path)
{
    return path.empty() || !wxFileName(path).IsAbsolute();
}

wxString MakePathRelative(const wxString& path, const wxString& referenceFile)
{
    if (path.empty() || path == "NONE" || referenceFile.empty())
        return path;
    wxFileName target(path);
    target.Normalize(kStoredPathNormalisation);
    target.MakeRelativeTo(StoredPathsFolderOf(referenceFile));
    return target.GetFullPath();
}

wxString MakePathAbsolute(const wxString& path, const wxString& referenceFile)
{
    if (path.empty() || path == "NONE" || referenceFile.empty() || !IsRelativePath(path))
        return path;
    wxFileName target(path);
    target.MakeAbsolute(StoredPathsFolderOf(referenceFile));
    target.Normalize(wxPATH_NORM_DOTS);
    return target.GetFullPath();
}
