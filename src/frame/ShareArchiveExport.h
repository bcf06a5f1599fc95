// Writing share archives (.Tremolan): the steps that put each kind of item into an archive (canvas,
// prop, flag, drum set, music, uniform, show), the temporary folders they work in, the snapshot
// that puts the open drill's rewritten paths back afterwards, and the Export Show command.
//
// An archive mirrors the documents folder: every entry is named below it ("Drills/...",
// "Canvases/...", "Props/...", "Flags/...", "Drums/...", "Music/...", "Uniforms/<model>/...").
// The archived drill refers to its files by those names. The archive is written beside its target
// and renamed over it once closed, so a failure leaves an old archive as it was.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/string.h>

#include "drill/ProductionInfo.h"

class DrillFrame;
class DrumSet;
class Flag;
class Performer;
class Prop;
class Uniform;
class wxWindow;
class wxZipOutputStream;

// A folder "TEMPSS" (one more "S" while the name is taken) in the per-user data folder, made
// exclusively and owner-only; removed with its contents when the object goes. A folder of that
// name left by someone else is never touched.
class ShareTempFolder
{
public:
    ShareTempFolder();
    ~ShareTempFolder();
    ShareTempFolder(const ShareTempFolder&) = delete;
    ShareTempFolder& operator=(const ShareTempFolder&) = delete;
    // Empty when no folder could be made.
    const wxString& GetPath() const { return path; }
    // The path of a file of that name in the folder.
    wxString File(const wxString& name) const;

private:
    wxString path;
};

// The open drill's values that the export steps rewrite (field image and canvas paths, prop
// faces, the show with its segments' folders and music paths), put back when it goes.
class ShareExportSnapshot
{
public:
    ShareExportSnapshot();
    ~ShareExportSnapshot() { Restore(); }
    ShareExportSnapshot(const ShareExportSnapshot&) = delete;
    ShareExportSnapshot& operator=(const ShareExportSnapshot&) = delete;
    void Restore();

private:
    struct PropFaces
    {
        std::shared_ptr<Performer> owner;
        Prop* prop = nullptr;
        std::array<wxString, 6> paths;
    };
    wxString texturePath;
    wxString fieldPath;
    ProductionInfo show;
    wxString showPath;
    int current = 0;
    std::vector<PropFaces> props;
};

class ShareArchiveExport
{
public:
    // logPrefix starts the steps' log lines ("DrillFrame::OnExportShow: ").
    ShareArchiveExport(wxZipOutputStream& zip, std::set<wxString>& writtenNames, const wxString& logPrefix);

    // Each step adds its files; a file that cannot be read is noted in GetLeftOut.
    // The floor image at imagePath and the canvas file: the field's image path becomes the
    // archived name (empty without an image file), its canvas path the archived name when
    // rewriteCanvasPath, else "NONE" when the canvas file is missing.
    void CanvasStep(const wxString& imagePath, bool rewriteCanvasPath);
    // The prop's face images; its faces then name them in the archive. A file that an earlier
    // prop of this object's export put in is named, not added again.
    void PropStep(Performer& performer);
    void FlagStep(const Flag& flag);
    void DrumSetStep(const DrumSet& drumSet);
    // The music file; with rewrite the current segment's music path becomes its archived name.
    void MusicStep(const wxString& musicPath, bool rewrite);
    void UniformStep(const Uniform& uniform, const wxString& model);
    // The show record as "Drills/" + showName.
    void ShowStep(const ProductionInfo& show, const wxString& showName);

    // What could not be put in, one line each.
    const std::vector<wxString>& GetLeftOut() const { return leftOut; }
    // The zip stream is still good.
    bool IsOk() const;

    // ---- The commands' shared steps ----
    // The save-before-export prompt; true when the export may go on (nothing unsaved, or saved).
    static bool PromptSaveBeforeExport(DrillFrame& frame);
    // The archive's path from the save chooser ("Tremolan" appended unless the extension is
    // exactly that); empty when cancelled.
    static wxString ChooseArchive(wxWindow* parent);
    // Writes the archive at target through fill and tells the user how it went.
    static bool WriteArchive(const wxString& target, wxWindow* parent,
                             const std::function<bool(wxZipOutputStream&, std::vector<wxString>&)>& fill);
    // The entry name of a flag or drum-set profile: its path below the documents folder, or
    // folderWord + "/" + its file name when it lies elsewhere.
    static wxString ProfileEntryName(const wxString& profilePath, const wxString& folderWord);
    // Export Show: every production of the open show with what it uses.
    static void ExportShow(DrillFrame& frame);

private:
    // Adds the file unless its entry name was written already; a file that cannot be read is
    // noted as left out. True when the entry was written.
    bool AddFile(const wxString& source, const wxString& entryName, const wxString& what);

    wxZipOutputStream& zip;
    std::set<wxString>& written;
    wxString prefix;
    ShareTempFolder temp;
    std::vector<wxString> leftOut;
    // The entry name of each prop face image added so far, by its source path.
    std::map<wxString, wxString> propEntries;
};
