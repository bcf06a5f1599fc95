// The file chooser that asks for a music file to open, as the music commands and the new-drill
// wizard show it.
#pragma once

#include <wx/string.h>

class wxWindow;

// The chosen file's path, or an empty string when the user cancels.
wxString ChooseMusicFileToOpen(wxWindow* parent);
