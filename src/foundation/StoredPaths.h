// Paths and file names that documents and archives store, in one place. Documents write their
// paths relative to the document that holds them and read them back absolute against it; the
// marker "NONE" and empty paths pass through unchanged. Stored paths may come from Windows
// (backslashes, drive prefixes, UNC names) and are never expanded: environment variables and "~"
// stay as they are. A name taken from a file never leaves the folder it belongs to: readers take
// its base name, or check that the resolved path stays under the folder.
#pragma once

#include <wx/string.h>

// path relative to the folder of referenceFile. Unchanged when path is empty, "NONE" or already
// relative, when referenceFile is empty, or when the two lie on different volumes (a Windows
// path counts as one on another volume).
wxString MakePathRelative(const wxString& path, const wxString& referenceFile);
// A relative path made absolute against the folder of referenceFile ("." and ".." resolved);
// unchanged when path is empty, "NONE" or absolute, or when referenceFile is empty.
wxString MakePathAbsolute(const wxString& path, const wxString& referenceFile);
// True when path is empty or not absolute. A Windows path with a drive prefix ("C:\x", "C:x") or
// beginning with a backslash (UNC "\\server\share", "\x") counts as absolute.
bool IsRelativePath(const wxString& path);

namespace zeq::misc
{
// True when the path begins with a drive letter and a colon.
bool HasDrivePrefix(const wxString& path);
// True for a path that is absolute on Windows: a drive prefix, or a leading backslash.
bool IsWindowsAbsolutePath(const wxString& path);
// The file name of a stored path: what follows the last separator of either system, without a
// drive prefix; empty when nothing usable is left ("", "." or "..").
wxString FileNameFromStoredPath(const wxString& path);
// True for a name that stays in the folder it is taken in: not empty, "." or "..", without a
// separator of either system, a drive prefix or a NUL.
bool IsPlainFileName(const wxString& name);
// The file of that name in folder: the exact name when it exists, else the first entry whose name
// matches ignoring letter case; an empty text when there is none. Only the base name is used.
wxString FindFileInFolder(const wxString& folder, const wxString& name);
// The path made absolute against the working folder with "." and ".." resolved (links kept).
wxString NormalisedPath(const wxString& path);
// True when path is folder or lies under it, both normalised and with the links in their
// existing parts resolved.
bool StaysUnder(const wxString& path, const wxString& folder);

// A path read from a document, made absolute against the document's folder (reference). It must
// lie under that folder or under the user's documents folder; a path elsewhere (or a Windows one)
// is replaced by its file name looked up in the document's folder, then in contentFolder (for a
// folder path: the document's folder itself). Without a reference (records that store full paths)
// an absolute path is kept, normalised, and any other is taken as a name in contentFolder. Empty
// stays empty.
wxString ResolveStoredPath(const wxString& stored, const wxString& reference, const wxString& contentFolder,
                           bool isFolder);
} // namespace zeq::misc
