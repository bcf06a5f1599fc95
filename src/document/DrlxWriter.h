// Writes the open drill as a .drlx archive: "manifest.json" (pretty) and the production's JSON
// (compact) as "productions/<title>.json", both deflated. The drill's JSON is built as a document,
// written in one pass to an owner-only temporary file, then copied into the archive in 8 KiB
// blocks, so its text is never held whole in memory. The archive is written beside the target
// and replaces it only once complete: a failed or cancelled save leaves the old file byte for byte
// and no temporary file behind. A cancellable progress window of 1000 units shows eleven stages.
#pragma once

#include <functional>

#include <rapidjson/document.h>
#include <wx/string.h>

class DrillDocument;
class PromptProgress;

class DrlxWriter
{
public:
    explicit DrlxWriter(DrillDocument& document);

    // Writes the archive at path ("drlx" added when missing). True when written, false when the
    // user cancelled before the archive copy. Any failure, a cancel during the copy included, is
    // shown in the "Save Error" box and then thrown on to the caller.
    bool Save(const wxString& path);

    // Called as each of the stages 0 to 6 of building the JSON begins; false stops the build.
    using StageFunction = std::function<bool(int stage)>;
    // Called by the roster writer with performers written, all performers and its count text.
    using PerformerFunction = std::function<bool(int done, int total, const wxString& text)>;

    // The drill's JSON document: "version", "productionData" (with "music"), "canvas",
    // "gridNames", "setData" and, with performers, "performers", "positionData" and
    // "performerManagement"; stored paths relative to path. False when a callback stopped it.
    static bool BuildDrillJson(DrillDocument& document, rapidjson::Document& json, const wxString& path,
                               const StageFunction& stage = {}, const PerformerFunction& performers = {});

    // The export command: asks for a file and writes it; the drill stays as it was (not saved, same
    // title and recent list).
    void ExportCommand();

    static wxString GetDrlxWildcard();

private:
    bool prv_Save(const wxString& path, PromptProgress& progress, wxString& temporaryPath);

    DrillDocument& document;
    int current = 0;
    int highest = 0;
};
