// Replaces the open drill by one read from a .drlx archive ("manifest.json" and the production's
// JSON; a .zip file is read the same way) or from a plain JSON file holding a production's JSON.
// Behind a cancellable progress window the JSON is parsed on a worker thread, the drill is reset
// and each member of the JSON root goes to the model that owns it. Only a .drlx archive becomes
// the drill's own file; a drill read from .zip or plain JSON has no file of its own. A cancel
// leaves a new drill, a failure the error box over a new drill; neither changes the grid names
// (the user's settings, which a drill read whole brings along).
#pragma once

#include <array>

#include <wx/string.h>

class DrillDocument;
class PromptProgress;

class DrlxReader
{
public:
    static constexpr int kMaximum = 1000;
    static constexpr std::array<int, 13> kWeights {20, 50, 500, 30, 50, 20, 100, 100, 50, 20, 30, 50, 30};

    explicit DrlxReader(DrillDocument& document);

    void Load(const wxString& path);

    // The import command: the prompt, a file chooser for .drlx and .json files, then Load.
    void ImportCommand();

    static wxString GetDrlxJsonWildcard();

    // The length of an entry's text to plan the parse's memory for: the size the archive declares,
    // but no more than its stored bytes can hold (deflate inflates at most 1032 times), so that a
    // damaged or hostile header cannot make the load reserve gigabytes. -1 when neither is known.
    static long long PlannedEntryLength(long long declared, long long stored, bool deflated);

private:
    // False when the user cancelled.
    bool prv_Load(const wxString& path, PromptProgress& window);
    bool prv_Advance(PromptProgress& window, int step, const wxString& message);
    bool prv_Update(PromptProgress& window, int value, int cap, const wxString& message);

    DrillDocument& document;
    int current = 0;
    int highest = 0;
    // The read has begun to reset the drill.
    bool resetDone = false;
};
