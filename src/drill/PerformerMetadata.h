// One roster entry of an ensemble file: seven texts, the marker without its ".png".
#pragma once

#include <wx/string.h>

class PerformerMetadata
{
public:
    wxString type;
    wxString id;
    wxString name;
    wxString tag;
    wxString instrument;
    wxString chair;
    wxString marker;
};
