// One roster entry of an ensemble file: seven texts, the marker without its ".png". Entries are
// values: copied into a PerformerMetadataList and copied out again.
#pragma once

#include <wx/string.h>

#include "foundation/Json.h"

class PerformerMetadata
{
public:
    PerformerMetadata() = default;
    // Reads "type", "id", "name", "tag", "instrument", "chair" and "marker" from a JSON object;
    // a member that is missing or not a string leaves its field empty.
    explicit PerformerMetadata(const zeq::json::Value& entry);

    // Writes the entry at debug level.
    void Log() const;

    wxString type;
    wxString id;
    wxString name;
    wxString tag;
    wxString instrument;
    wxString chair;
    wxString marker;
};
