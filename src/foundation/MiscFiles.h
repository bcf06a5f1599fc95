// Where the user's content lives, how paths are shortened and normalised, and plain file helpers
// (copy, asking for a missing file); zip archives are ZipFiles.h's, names stored in files
// StoredPaths.h's.
// Folder helpers take withSeparator: when true the platform's path separator is appended.
#pragma once

#include <wx/string.h>

namespace zeq::misc
{
// The caption of the program's message boxes: the product's title, translated.
wxString GetProductTitle();
wxString GetUserDocumentsDir(bool withSeparator);
// The documents folder's "Tremolan" folder, created with its parents on the first call and cached.
wxString GetZeqDocumentsDir(bool withSeparator);
wxString GetDocumentsSubDir(const wxString& name, bool withSeparator);
wxString GetCanvasesDir(bool withSeparator);
wxString GetDrillsDir(bool withSeparator);
wxString GetFlagsDir(bool withSeparator);
wxString GetFormsDir(bool withSeparator);
wxString GetDrumsDir(bool withSeparator);
wxString GetMusicDir(bool withSeparator);
wxString GetPerformerMarkersDir(bool withSeparator);
wxString GetPropsDir(bool withSeparator);
wxString GetUniformsDir(bool withSeparator);
wxString GetAutoSavePath();
wxString GetDownloadsDir(bool withSeparator);
wxString GetUserDataDir(bool withSeparator);
wxString GetResourcesDir(bool withSeparator);

// Forgets the cached documents folder (for tests that move the base folders).
void ResetDocumentsDirCache();

// The path relative to parentDir when it lies under it, else the absolute path.
wxString RemoveParentDir(const wxString& path, const wxString& parentDir);
wxString RemoveDocDir(const wxString& path);
wxString RemoveHomeDir(const wxString& path);

// Rewrites the path in place with the platform's separator.
void NormalizePathSeparators(wxString& path);

// Asks the user what to do about a file that cannot be found; true and the path replaced when the
// user picked another file.
bool LocateMissingFile(wxString& path);

// Copies the file's bytes; false when the names are equal or name one file, or when reading or
// writing fails (the target is then left as it was).
bool CopyFile(const wxString& from, const wxString& to);
} // namespace zeq::misc
