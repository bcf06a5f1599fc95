// One of the drum-set profiles (.drum files).
#pragma once

#include <wx/string.h>

class Drum;

class DrumSet
{
public:
    wxString GetName() const;
    // The drum of a drill code (1801 snare, 1802 tenor, 1810 to 1817 bass, 1820 cymbals), or null.
    Drum* GetDrum(int code);
};
