// One of the flag profiles (.flag files).
#pragma once

#include <wx/string.h>

class Flag
{
public:
    wxString GetName() const;
    // The core materials of the pole and of the cloth in the figure "Sally".
    int GetPoleMaterialId() const;
    int GetFlagMaterialId() const;
};
