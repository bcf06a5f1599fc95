// A uniform: the textures and colours a figure wears, read from its profile file.
#pragma once

#include <wx/string.h>

class Uniform
{
public:
    wxString GetName() const;
    // The file name of the uniform's profile.
    wxString GetFileName() const;
};
