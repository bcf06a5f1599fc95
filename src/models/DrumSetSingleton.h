// The loaded drum-set profiles (.drum files) and the default one.
#pragma once

#include <wx/string.h>

class DrumSet;

class DrumSetSingleton
{
public:
    // The one instance, created on first use.
    static DrumSetSingleton* GetInstance();
    // The default profile; null when there is none.
    DrumSet* GetDefaultDrumSetProfile();
    // The drum set of that name, fully loaded; null when there is none.
    DrumSet* GetDrumSet(const wxString& name);
};
