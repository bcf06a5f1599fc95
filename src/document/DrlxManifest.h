// The manifest of a .drlx archive ("manifest.json"): its writer, its reader, and the name of the
// archive entry that holds the production's JSON. The entry name is made from the production's
// title with separators, ".." and control characters replaced, so no title can place the entry
// outside the archive's "productions/" folder; the manifest keeps the real title and names the
// entry.
#pragma once

#include <rapidjson/document.h>
#include <wx/string.h>

class ProductionInfo;

// What the manifest reader returns; every field starts empty.
struct DrlxManifestInfo
{
    wxString productionPath;
    wxString showTitle;
    wxString performingGroup;
    wxString notes;
};

class DrlxManifest
{
public:
    static constexpr int kFormatVersion = 1;
    static constexpr int kSchemaVersion = 4;
    // A manifest larger than this is refused.
    static constexpr long long kMaxManifestBytes = 1024 * 1024;

    // {"formatVersion", "generator", "created", "show", "productions"} for the show's current
    // production (none when the show has no current production).
    static void Emit(rapidjson::Document& manifest, ProductionInfo& production, const wxString& generator);
    // "productions/" + the title made safe + ".json".
    static wxString GetProductionEntryPath(const wxString& title);
    // Reads a parsed manifest; never fails.
    static DrlxManifestInfo Parse(const rapidjson::Value& manifest);
};
