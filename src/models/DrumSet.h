// One of the drum-set profiles (.drum files).
#pragma once

#include <wx/string.h>

class DrumSet
{
public:
    wxString GetName() const;
};
