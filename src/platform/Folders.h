// The user's known folders, from the toolkit's standard paths. Every path is returned without a
// trailing separator. Tests point all of them below one base folder with SetBaseFolder, so nothing
// they do reaches the real user's home.
#pragma once

#include <wx/string.h>

namespace zeq::folders
{
// The user's documents folder.
wxString DocumentsDir();
// The program's per-user data folder (holds the settings file).
wxString UserDataDir();
// The user's downloads folder (may not exist).
wxString DownloadsDir();
// The user's home folder.
wxString HomeDir();
// The folder of the running executable; run-time content is installed beside it.
wxString ExecutableDir();

// The user's runtime folder for lock files ($XDG_RUNTIME_DIR, else the per-user data folder).
wxString RuntimeDir();

// Creates the per-user data folder with its parents when it is missing; false when that fails.
bool EnsureUserDataDir();

// With a non-empty base, the documents, per-user data, downloads and runtime folders become the
// sub-folders "Documents", "UserData", "Downloads" and "Runtime" of base, and the home folder base itself.
// An empty base returns to the real folders.
void SetBaseFolder(const wxString& base);
} // namespace zeq::folders
