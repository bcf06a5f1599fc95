// One of the flag profiles (.flag files).
#pragma once

#include <wx/string.h>

class Flag
{
public:
    wxString GetName() const;
};
