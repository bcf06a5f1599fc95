// Writes the open drill as a .drlx archive: "manifest.json" (pretty) and the production's JSON
// (compact) as "productions/<title>.json", both deflated. The drill's JSON is written straight
// into the entry's deflater as it is made, each performer's objects built in a small scratch pool
// and written before the next, so neither its text nor the whole document is ever held in memory.
// The archive is written beside the target and replaces it only once complete: a failed or
// cancelled save leaves the old file byte for byte. A cancellable progress window of 1000 units
// shows the stages.
#pragma once

#include <functional>

#include <rapidjson/document.h>
#include <wx/string.h>

class DrillDocument;
class PromptProgress;
class wxOutputStream;

class DrlxWriter
{
public:
    explicit DrlxWriter(DrillDocument& document);

    // Writes the archive at path ("drlx" added when missing). True when written, false when the
    // user cancelled. Any failure is shown in the "Save Error" box and then thrown on to the caller.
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
    // The same JSON written compact to the stream as it is made, byte for byte what writing
    // BuildDrillJson's document gives. False when a callback stopped it; throws std::runtime_error
    // when the stream refused a write.
    static bool WriteDrillJson(DrillDocument& document, wxOutputStream& out, const wxString& path,
                               const StageFunction& stage = {}, const PerformerFunction& performers = {});

    // The export command: asks for a file and writes it; the drill stays as it was (not saved, same
    // title and recent list).
    void ExportCommand();

    static wxString GetDrlxWildcard();

private:
    bool prv_Save(const wxString& path, PromptProgress& progress);
    // The members before the roster's ("version" to "setData"), with stages 0 to 6 begun.
    static bool prv_BuildHead(DrillDocument& document, rapidjson::Document& json, const wxString& path,
                              const StageFunction& stage);
    static bool prv_StreamDrillJson(const rapidjson::Document& head, wxOutputStream& out,
                                    const PerformerFunction& performers);

    DrillDocument& document;
    int current = 0;
    int highest = 0;
};
