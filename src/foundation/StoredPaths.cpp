/*
 * Turns paths between the form stored in documents and the form used to open files, and keeps
 * stored paths from reaching outside the folders a document may use. ResolveStoredPath is the main
 * route for reading: it makes the path absolute with MakePathAbsolute, tests it with StaysUnder,
 * and otherwise reduces it to a bare name that FindFileInFolder looks up. MakePathRelative does
 * the reverse for writing. The functions share no state, but their results depend on the working
 * folder and on what exists on disk.
 */
#include "foundation/StoredPaths.h"

#include <filesystem>
#include <system_error>

#include <wx/dir.h>
#include <wx/filename.h>

#include "foundation/MiscFiles.h"
#include "platform/Log.h"

namespace
{
// Absolute, with "." and ".." resolved and links of the last part kept; environment variables and
// "~" are not expanded, since stored paths come from files.
constexpr int kStoredPathNormalisation = wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG;

// The trailing separator is part of the result: "/shows/a/doc.x" gives "/shows/a/". A relative
// reference is first completed from the working folder.
wxString StoredPathsFolderOf(const wxString& referenceFile)
{
    wxFileName reference(referenceFile);
    reference.Normalize(kStoredPathNormalisation);
    return reference.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

bool StoredPathIsMarker(const wxString& path)
{
    return path.empty() || path == "NONE";
}

std::filesystem::path StoredPathsFsPath(const wxString& path)
{
    return std::filesystem::path(std::string(path.fn_str()));
}
} // namespace

bool IsRelativePath(const wxString& path)
{
    // Only a root makes a path absolute: a leading "~" is a name like any other.
    return path.empty() || !(path[0] == '/' || zeq::misc::IsWindowsAbsolutePath(path));
}

wxString MakePathRelative(const wxString& path, const wxString& referenceFile)
{
    // A Windows path is returned as it stands, because on this side it shares no root with the
    // reference folder. Otherwise, against "/shows/a/doc.x", "/shows/a/img/p.png" becomes
    // "img/p.png" and "/shows/b/p.png" becomes "../b/p.png".
    if (StoredPathIsMarker(path) || referenceFile.empty() || IsRelativePath(path) ||
        zeq::misc::IsWindowsAbsolutePath(path))
        return path;
    wxFileName target(path);
    target.Normalize(kStoredPathNormalisation);
    target.MakeRelativeTo(StoredPathsFolderOf(referenceFile));
    return target.GetFullPath();
}

wxString MakePathAbsolute(const wxString& path, const wxString& referenceFile)
{
    if (StoredPathIsMarker(path) || referenceFile.empty() || !IsRelativePath(path))
        return path;
    // The toolkit takes a leading "~" for the home folder; after "./" it is a plain name.
    wxFileName target("./" + path);
    target.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE, StoredPathsFolderOf(referenceFile));
    return target.GetFullPath();
}

namespace zeq::misc
{
bool HasDrivePrefix(const wxString& path)
{
    // The length test has to come first, as both characters are indexed after it.
    return path.length() >= 2 && path[1] == ':' && wxIsalpha(path[0]);
}

bool IsWindowsAbsolutePath(const wxString& path)
{
    return HasDrivePrefix(path) || (!path.empty() && path[0] == '\\');
}

wxString FileNameFromStoredPath(const wxString& path)
{
    wxString name = path;
    name.Replace("\\", "/");
    name = name.AfterLast('/');
    // Only a path without separators can still carry its drive here: "C:\a\b.png" is already
    // "b.png", while "C:x.png" arrives whole and loses two characters.
    if (HasDrivePrefix(name))
        name = name.Mid(2);
    if (name == "." || name == "..")
        return wxString();
    return name;
}

bool IsPlainFileName(const wxString& name)
{
    // A NUL is refused because C file functions would end the name there and open a different file
    // from the one checked.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == wxString::npos &&
           !HasDrivePrefix(name) && name.find(wxUniChar(0)) == wxString::npos;
}

wxString FindFileInFolder(const wxString& folder, const wxString& name)
{
    const wxString base = FileNameFromStoredPath(name);
    if (base.empty())
        return wxString();
    wxString prefix = folder;
    if (prefix.empty() || !wxFileName::IsPathSeparator(prefix.Last()))
        prefix += wxFILE_SEP_PATH;
    // The exact name wins before the folder is scanned, so where "A.png" and "a.png" both exist
    // the spelling asked for is the one returned.
    if (wxFileName::FileExists(prefix + base))
        return prefix + base;
    if (folder.empty() || !wxFileName::DirExists(folder))
        return wxString();
    wxDir dir(folder);
    if (!dir.IsOpened())
        return wxString();
    wxString entry;
    // Subfolders are left out and hidden files included. The entry's own spelling is returned,
    // since a case-sensitive file system would not open the requested one.
    for (bool more = dir.GetFirst(&entry, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&entry))
    {
        if (entry.CmpNoCase(base) == 0)
            return prefix + entry;
    }
    return wxString();
}

wxString NormalisedPath(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(kStoredPathNormalisation);
    return name.GetFullPath();
}

// Compares whole path components rather than text, so "/a/bc" does not count as lying under
// "/a/b", which a prefix test would accept. The path need not exist: weakly_canonical resolves
// links in the part that does and handles the rest by its text. An error in either resolution
// counts as outside.
bool StaysUnder(const wxString& path, const wxString& folder)
{
    if (folder.empty())
        return false;
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(StoredPathsFsPath(folder), ec);
    if (ec)
        return false;
    const auto resolved = std::filesystem::weakly_canonical(StoredPathsFsPath(path), ec);
    if (ec)
        return false;
    auto r = root.begin();
    auto p = resolved.begin();
    for (; r != root.end(); ++r, ++p)
    {
        if (r->empty() && std::next(r) == root.end())
            break; // trailing separator of the root
        // The end test comes before the comparison, since a path shorter than the root has no
        // component left to read.
        if (p == resolved.end() || *r != *p)
            return false;
    }
    return true;
}

wxString ResolveStoredPath(const wxString& stored, const wxString& reference, const wxString& contentFolder,
                           bool isFolder)
{
    if (stored.empty())
        return stored;
    // The reference is normalised first, so that even a relative one yields an absolute folder to
    // compare with.
    const wxString documentFolder = reference.empty() ? wxString() : wxFileName(NormalisedPath(reference)).GetPath();
    if (!IsWindowsAbsolutePath(stored))
    {
        // Example with reference "/shows/x/doc.z": "..\img\a.png" becomes "../img/a.png", then
        // "/shows/img/a.png". That is outside "/shows/x", so unless the user's documents folder
        // contains it, only "a.png" is kept and looked up in "/shows/x".
        wxString path = stored;
        path.Replace("\\", "/");
        if (!documentFolder.empty())
            path = MakePathAbsolute(path, reference);
        // Still relative here means there was no reference to complete it, so it goes on to the
        // lookup by name.
        if (!IsRelativePath(path))
        {
            path = NormalisedPath(path);
            // Without a document the path is one the user's own record stored in full.
            if (documentFolder.empty() || StaysUnder(path, documentFolder) ||
                StaysUnder(path, GetZeqDocumentsDir(false)))
                return path;
        }
    }

    // Outside the folders a document may point into: keep only the name.
    wxString resolved;
    const wxString fallbackFolder = documentFolder.empty() ? contentFolder : documentFolder;
    if (isFolder)
        resolved = fallbackFolder;
    else
    {
        const wxString name = FileNameFromStoredPath(stored);
        if (!name.empty())
        {
            if (!documentFolder.empty())
                resolved = FindFileInFolder(documentFolder, name);
            if (resolved.empty() && !contentFolder.empty())
                resolved = FindFileInFolder(contentFolder, name);
            // The file was found nowhere, so the result names where it would be in the fallback
            // folder; callers can therefore receive a path to a file that does not exist.
            if (resolved.empty() && !fallbackFolder.empty())
                resolved = fallbackFolder + wxFileName::GetPathSeparator() + name;
        }
    }
    ZLOG_WARNING("zeq::misc::ResolveStoredPath",
                 "'%s' lies outside the document's folder and the content folders; using '%s'", stored, resolved);
    return resolved;
}
} // namespace zeq::misc
