// Ensemble files: a roster of performers without any drill, as one JSON object {"type":
// "TremolanEnsemble", "performers": [...]} written pretty with two-space indents. The writer saves
// the open drill's performers atomically; the reader returns their metadata (musicians and guard)
// for the caller to create or update performers from.
#pragma once

#include <memory>

#include <wx/string.h>

class PerformerMetadataList;

class EnsembleFile
{
public:
    // Asks for a file and writes the roster there (".json" appended unless the extension is
    // exactly "json"); a failure is shown and leaves an existing file as it was. False when
    // nothing was written.
    static bool Save();
    // Writes the roster to path as it is; false when it could not be written.
    static bool Write(const wxString& path);

    // Asks for a file and reads it; empty when the user cancelled or the file cannot be opened or
    // is not JSON (each told to the user).
    static std::shared_ptr<PerformerMetadataList> Load();
    // Reads the file at path; empty when it cannot be opened or is not JSON.
    static std::shared_ptr<PerformerMetadataList> Read(const wxString& path);
};
