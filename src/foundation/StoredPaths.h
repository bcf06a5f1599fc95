// Paths that documents store: written relative to the document that holds them and made absolute
// against it again when read. The marker "NONE" and empty paths pass through unchanged.
#pragma once

#include <wx/string.h>

// path relative to the folder of referenceFile; unchanged when path is empty or "NONE", when
// referenceFile is empty, or when the two lie on different volumes.
wxString MakePathRelative(const wxString& path, const wxString& referenceFile);
// A relative path made absolute against the folder of referenceFile ("." and ".." resolved);
// unchanged when path is empty, "NONE" or absolute, or when referenceFile is empty.
wxString MakePathAbsolute(const wxString& path, const wxString& referenceFile);
// True when path is empty or not absolute.
bool IsRelativePath(const wxString& path);
