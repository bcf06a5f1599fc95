// The open drill as a document: which file it belongs to (the current production names its .drl
// file and its show file; a .drlx drill also has the archive's path), whether it has a file of its
// own, its title, and the operations that replace or store it: New, Open by extension, Load and
// Save of .drl files, Save As, the unsaved-changes prompt, the load-error box, the show file
// (.Zeq), the recent-drill list, the autosave file and its recovery after a crash. The main window
// owns one and keeps its commands as forwards to it; what a step needs of the windows goes
// through the window services or through the hooks the main window sets.
//
// The drill's content lives in the long-lived singletons (the set list with the field and the
// show's production record, the roster, the undo history) and in the timeline's time model.
// Questions, file choosers and progress windows go through the prompt service.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/filename.h>
#include <wx/string.h>

#include "platform/FileLock.h"

class ProductionInfo;
class ProductionSegment;
class TimelineModel;

class DrillDocument
{
public:
    // What the last unsaved-changes prompt came to.
    enum class SaveAnswer
    {
        NothingUnsaved,
        Saved,
        SaveFailed,
        Discarded,
        Cancelled
    };

    // What the document asks of the main window; each may be left empty.
    struct Hooks
    {
        // The window's title changed.
        std::function<void(const wxString& title)> setTitle;
        // Before a drill is read or a new drill made: tool mode 1101 and the 2-D view with open
        // editor tools closed.
        std::function<void()> beforeRead;
        // After a drill was read: the grid and the field rebuilt, the camera reset, the toggle
        // toolbar and the print page brought up to date, the camera let settle.
        std::function<void()> afterRead;
        // After a new drill was made: the print page reset to its first set, the toggle toolbar
        // brought up to date.
        std::function<void()> afterNewDrill;
        // The show manager is switching productions (the show's record is kept across the read).
        std::function<bool()> isSwitchingProductions;
        // The main window is repainted without erasing and updated.
        std::function<void()> refresh;
        // Opens a share archive (.Tremolan).
        std::function<void(const wxString& path)> importShareArchive;
    };

    static constexpr const char* kTitlePrefix = "Tremolan ~ ";
    static constexpr const char* kAutoSaveName = "__autoSave.tmp";
    // The show-file path of a drill without a usable show file.
    static constexpr const char* kMissingShowFile = "DoesNotExist.Zeq";
    // Where the newer-version message sends the user.
    static constexpr const char* kWebAddress = "https://www.tremolan.com";

    DrillDocument();
    ~DrillDocument();
    DrillDocument(const DrillDocument&) = delete;
    DrillDocument& operator=(const DrillDocument&) = delete;

    void SetHooks(Hooks value) { hooks = std::move(value); }

    // ---- Identity ----
    bool HasFile() const { return hasFile; }
    void SetHasFile(bool value) { hasFile = value; }
    // The .drlx archive the drill belongs to; empty for other drills.
    const wxString& GetDrillPath() const { return drillPath; }
    void SetDrillPath(const wxString& path) { drillPath = path; }
    const wxString& GetTitle() const { return title; }
    void SetTitle(const wxString& text);
    // The show (the set list's production record, made when there is none).
    ProductionInfo& GetProductionInfo();
    // The timeline's time model (the window's, else one the document keeps).
    TimelineModel& GetTimeline();

    // ---- Lifecycle ----
    // The undo history is not at its saved state.
    bool HasUnsavedChanges() const;
    // Asks about unsaved changes; false means the caller must abandon what it was about to do.
    // Yes saves and answers whether the drill is saved afterwards.
    bool PromptSaveChanges();
    SaveAnswer GetLastSaveAnswer() const { return lastSaveAnswer; }
    // Replaces the open drill by a new one: one set of 8 counts, an empty roster and history.
    void NewDrill();
    // The same in place of what a read that failed or was given up after its reset (which closed
    // the tool) left: the model is cleared before anything draws it (it may have no set), and the
    // drill has no file.
    void NewDrillAfterFailedRead();
    // Opens a path by its extension (.drlx and .zip archives, plain JSON through the archive
    // loader's other path, .Tremolan share archives, anything else as a .drl file).
    void OpenFile(const wxString& path);
    // The Open command: the prompt, the file chooser, then OpenFile. False when nothing was opened.
    bool OpenCommand();
    // The recent-drill entry of that index (0 the newest), after the prompt.
    bool OpenRecent(int index);
    // At start-up, the newest recent drill that exists when the settings ask for it.
    bool OpenLatestDrill();
    // Replaces the open drill by the .drl file; false when it was not read (the error box has then
    // left a new drill open). fromAutoSave reopens the autosave file.
    bool Load(const wxString& path, bool fromAutoSave);
    // The Save command: to the drill's archive, its .drl file, or through Save As. True when the
    // drill is saved afterwards.
    bool SaveCommand();
    // The Save As command; true when the drill was written.
    bool SaveAsCommand();
    // Stores the open drill as a .drl file (the extension added when missing) with its show file.
    // A failure is shown, leaves the old file as it was and the drill unsaved; false then.
    bool Save(const wxString& path);
    // The load-error box, shown over a new drill that replaces the open drill. afterReset: the read
    // had reset the drill (its tool closed), and what it left is cleared before anything draws it
    // (NewDrillAfterFailedRead); else the drill is whole and becomes a new one as by NewDrill.
    void ShowErrorBox(const wxString& message, bool afterReset = true);
    // Asks before a file at fileName is replaced; true when none exists or the user agreed.
    bool ConfirmOverwrite(const wxString& fileName);
    // The folder the Save As choosers start in.
    wxString GetDefaultDrillFolder();

    static wxString GetOpenWildcard(bool withShowFiles);
    static wxString GetSaveWildcard();
    // fileName unchanged when its full name ends with the extension (any case); else with the
    // extension appended to the full name (show.json and "drlx" give show.json.drlx).
    static wxFileName EnsureExtension(const wxFileName& fileName, const wxString& extension);

    // ---- .drl files ----
    // Writes the open drill atomically; false (with the old file kept) when anything failed.
    bool SaveDrl(const wxString& path, std::string* error = nullptr);
    // Reads the .drl file into the open drill (the caller has reset it); false after an error,
    // which the error box has shown. A file of a newer format is read up to its version only.
    bool LoadDrl(const wxString& path);
    // The last read file's format was newer than this program's.
    bool WasNewerFormat() const { return lastReadNewer; }
    // Reads only the drill file's production record; false for a file that cannot be read, is
    // not a drill, or comes from a newer format.
    static bool LoadProduction(const wxString& drillPath, ProductionSegment& out);

    // ---- The show file (.Zeq) ----
    // Writes the show to path (extension forced to "Zeq") and records that path in the show;
    // false (logged, the old file and the recorded path kept) when it could not be written.
    bool SaveProductionInfo(const wxString& path);
    // Asks for a show-file name and saves there.
    void SaveProductionInfoAs();
    // Reads a show file into the show, finding one that has moved and, unless quiet, asking the
    // user to locate a missing one. A file that fails part-way leaves the show as it was.
    bool LoadProductionInfo(const wxString& showPath, const wxString& drillFolder, bool quiet);

    // ---- Autosave and recovery ----
    // Sets the autosave file and takes its lock; only the instance holding the lock offers,
    // writes or deletes the file.
    void SetAutoSavePath(const wxString& path);
    const wxString& GetAutoSavePath() const { return autoSavePath; }
    bool OwnsAutoSave() const { return autoSaveLock.IsHeld(); }
    // One autosave tick; true when the file was written.
    bool AutoSaveTick(bool playing, bool windowActive);
    // Offers the autosave file left by an unclean exit; true when it was reopened. A Yes given
    // once the main window's close waits reads nothing and keeps the file for the next start.
    bool OfferRecoveredFile();
    // The clean shutdown's removal of the autosave file (unless a recovery was put off).
    void RemoveAutoSaveFile();

    // ---- For the loaders of other formats ----
    // Run the window's steps before and after a read (the hooks); before it, a playing drill stops.
    void NotifyBeforeRead();
    void NotifyAfterRead();
    // Records the path as the newest recent drill and saves the settings.
    void RecordLastOpened(const wxString& path) { prv_RecordLastOpened(path); }
    void Refresh() { prv_Refresh(); }

private:
    void prv_RecordLastOpened(const wxString& path);
    void prv_Refresh();
    // The new drill's model (no window step): history, field, show, roster and one set of 8 counts.
    void prv_ClearToNewDrill();

    Hooks hooks;
    bool hasFile = false;
    wxString drillPath;
    wxString title;
    wxString autoSavePath;
    zeq::files::FileLock autoSaveLock;
    // A recovery the user asked for that a close put off: the autosave file stays.
    bool keepAutoSave = false;
    SaveAnswer lastSaveAnswer = SaveAnswer::NothingUnsaved;
    bool lastReadNewer = false;
};
