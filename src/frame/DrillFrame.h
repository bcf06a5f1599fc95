// The program's one main window. Its client area is split by the pane manager into the main view
// (centre), the timeline (bottom), the two toolbars (top), the information panel (left) and the
// active tool's panel, which the tool framework docks. It owns the menu bar, the accelerators, the
// autosave timer and the sleep blocker, routes every command through one static event table, and
// runs the window's start-up (OnInit) and the program's shutdown (OnClose, ShutDown).
// Its construction installs the program's window services (FrameWindowServices) and figure
// services (GuiFigureServices), which model code reaches the windows and the figures through.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <wx/accel.h>
#include <wx/aui/aui.h>
#include <wx/cmndata.h>
#include <wx/mdi.h>
#include <wx/timer.h>

#include <rapidjson/fwd.h>

#include "document/DrillDocument.h"
#include "frame/FrameEvents.h"
#include "frame/PanelMain.h"
#include "tools/host/ToolHost.h"

class DisplaySettings;
class DrillDocument;
class DrillLocation;
class DrillSetListSingleton;
class FrameInputFilter;
class InfoPanel;
class KeyHintRegistry;
class MainToolbar;
class PanelTimeline;
class PerformerListSingleton;
class PerformerMetadataList;
class ProductionInfo;
class ProductionSegment;
class ToggleToolbar;
class ToolSingleton;
class Wizard;
class wxMediaEvent;
class wxPageSetupDialogData;
class wxTimer;
class wxZipOutputStream;

namespace zeq::power
{
class ResumeSubscription;
class SleepBlocker;
} // namespace zeq::power

namespace zeq::platform
{
class CloseRequestWatch;
} // namespace zeq::platform

class DrillFrame : public wxMDIParentFrame, public ToolHost
{
public:
    static constexpr int kAutoSaveTimerId = 16019;
    static constexpr int kAutoSaveMs = 60000;
    static constexpr int kMinAutoSaveMs = 1000;
    static constexpr const char* kAutoSaveIntervalKey = "AUTOSAVE_INTERVAL_MS";
    static constexpr int kInitCommand = 337;
    static constexpr int kWizardCommand = 335;
    // The music control window: its media-loaded and media-stop events reach the frame.
    static constexpr int kMusicControlId = 207;

    DrillFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
               const wxSize& size, long style);
    ~DrillFrame() override;

    // The newest main window; null before the first one is constructed.
    static DrillFrame* GetFrame();
    // Set once a close has completed; later closes do nothing.
    static bool IsShutdownDone();
    // Set from the start of the newest main window's shutdown (ShutDown) until a new main window
    // is constructed, also once the window is deleted: nothing opens over it, nor in its place.
    static bool IsShutdownBegun();
    // Forgets the last main window's shutdown, as constructing a new window does: for code that goes
    // on without a main window after one was shut down (the web answers' tests).
    static void ForgetShutdown();

    wxFrame* GetMainWindow() override { return this; }
    PanelMain* GetPanelMain() override { return panelMain; }
    PanelTimeline* GetPanelTimeline() { return panelTimeline; }
    MainToolbar* GetMainToolbar() { return mainToolbar; }
    ToggleToolbar* GetToggleToolbar() { return toggleToolbar; }
    InfoPanel* GetInfoPanel() { return infoPanel; }
    wxAuiManager& GetAuiManager() override { return auiManager; }
    // The open show's production record, which the set list keeps.
    ProductionInfo* GetProductionInfo() override;
    wxPrintDialogData& GetPrintDialogData() override { return printDialogData; }
    wxPageSetupDialogData* GetPageSetupData() override { return pageSetup; }
    wxMenu* GetRecentMenu() { return recentMenu; }
    const wxString& GetAutoSavePath() const { return document->GetAutoSavePath(); }
    wxTimer* GetAutoSaveTimer() { return autoSaveTimer; }
    bool HasSleepBlocker() const { return sleepBlocker != nullptr; }
    Wizard* GetWizard() { return wizard; }
    void SetWizard(Wizard* value) { wizard = value; }
    // The open drill's document: its file, title and the operations that replace or store it.
    DrillDocument& GetDocument() override { return *document; }
    bool HasFile() const { return document->HasFile(); }
    void SetHasFile(bool value) override { document->SetHasFile(value); }
    const wxString& GetDrillPath() const { return document->GetDrillPath(); }
    void SetDrillPath(const wxString& path) override { document->SetDrillPath(path); }

    // ---- Frame-level operations ----
    // Marks the print-layout page for redrawing and updates the main view.
    void RefreshDrillView() override;
    // Shows or hides pane groups: 16 information and tool pane, 64 toolbars, 128 timeline, 240 all
    // five set to the timeline's opposite state.
    void TogglePanes(int mask) override;
    // The one entry for view changes (700 print layout, 701 3-D, 702 2-D, 703 the canvas editor's
    // 2-D view, 704 model preview).
    void SetViewMode(int view, bool closeEditors) override;
    int GetViewMode();
    void UpdateView();
    void SetModeToggle(int mode) override;
    // The view toggle shows that view (the toolbar's own look only).
    void SetViewToggle(int view) override;
    void UpdateUndoRedoButtons();
    void UpdateToggleToolbar() override;
    void HighlightTool(int toolId, bool on) override;
    // Queues EVT_FRAME_SET_TOOL with that id to this window.
    void QueueSetTool(int id) override;
    void RefreshLayout();
    // Writes the print-layout pages of stops firstPage .. lastPage - 1 to a PDF file the user
    // chooses; false for an invalid range, a cancelled or refused file and a failed write.
    bool PrintToPdf(int firstPage, int lastPage) override;
    // The dot sheets of that range in the print preview.
    void PreviewDotSheets(const DrillLocation& from, const DrillLocation& to) override;
    // Asks for confirmation, then deletes the selected performers.
    void DeleteSelectedPerformers() override;
    // Gives a pane docked in this window that least height, then lays the window out again; false
    // for a window that is no pane of it.
    bool SetDockedPaneHeight(wxWindow* pane, int height) override;
    // Nudges the selection by one minor grid step (the key code of an arrow key), only on the
    // first count of a subset.
    void OnMoveSelected(int keyCode);

    // ---- Start-up and shutdown ----
    // The window's own start-up, run by OnInit and again for the window a language change builds:
    // the clean-exit flag cleared on disk, the autosave timer, the sleep blocker.
    void InitWindow();
    // The autosave timer's period: kAutoSaveMs, or the shorter one (at least kMinAutoSaveMs) that
    // the configuration value kAutoSaveIntervalKey gives.
    static int AutoSaveInterval();
    // Performer mode, rectangle selection and the 2D view, then a redraw.
    void ApplyStartModes();
    void CloseWizard();
    // Redraws until the camera stops moving; yields only to events that are not user input, and
    // a close, Open or New that arrives meanwhile waits until it has returned.
    bool WaitForCameraToSettle() override;
    bool IsWaitingForCamera() const { return waitingForCamera; }
    // Work on the drill's files (reading, saving, exporting; see WindowServices::BeginDocumentWork).
    // A close asked for meanwhile, also one that the toolkit drops while a progress window holds
    // this window disabled, waits until the outermost work has ended and then runs.
    void BeginDocumentWork();
    void EndDocumentWork();
    bool IsDocumentWorkRunning() const { return documentWork > 0; }
    // A close waits for the camera, for the work on the drill's files or for the open modal
    // dialogs, and stays waiting until it runs.
    bool IsCloseWaiting() const { return deferredClose; }
    // The close box was pressed and the request has come in, but it is not settled yet (it reaches
    // the window, or is held, at the event loop's next turns).
    bool IsCloseRequestPending() const;
    // A close waits, is coming in, or has begun: start-up goes no further (it reads no drill and
    // opens no window), the drill's file work reads and asks nothing more (WindowServices asks
    // this), and the program ends once the dialog that was up at the press has closed.
    bool IsCloseHeld() const;
    // Runs the step now when no modal dialog is open, else once the last one has closed: windows
    // that start-up opens on their own (the release notes, the wizard) come one at a time. Nor
    // does a step run inside a yield that holds back user input (the camera wait after the
    // wizard): a dialog opened there would never see a click or a key; nor inside the work on the
    // drill's files (a drill reopened at start), which would stop under the dialog. A close that
    // waits goes first: the steps run after it only when it was cancelled.
    void WhenNoDialogIsOpen(std::function<void()> step);
    // A modal dialog's run is open: one of the program's dialogs, a message box, a file chooser.
    static bool IsModalDialogOpen();
    // A yield that lets no user input through is running (the camera wait's).
    static bool IsUserInputHeldBack();
    // No modal dialog runs and no yield holds user input back: a close may run now.
    static bool IsFreeOfDialogs();
    // ... and the main window has no close waiting or coming in and no work on the drill's files
    // running: a dialog the program opens on its own may open.
    static bool CanOpenDialogNow();
    // The program's teardown in its one order: playback stopped and every worker joined first,
    // then the singletons and windows they read.
    void ShutDown();

    // ---- Structure of the drill's sets: the set list's commands ----
    static void AddSet();
    static void DeleteSet(int set, int subset, bool mergeCounts, bool refresh);
    static bool InsertSubset(int set, int subset, int count);

    // ---- Services of the drill documents (forwards to the document) ----
    // False for Cancel and for a Yes whose save did not happen; true at once when nothing is
    // unsaved.
    bool PromptSaveChanges() override;
    bool HasUnsavedChanges() const { return document->HasUnsavedChanges(); }
    // Saves the drill to its file; false when it is not saved afterwards.
    bool SaveDrill();
    // What the last PromptSaveChanges came to: only a save or an explicit No lets a completed
    // close delete the autosave file.
    using SaveAnswer = DrillDocument::SaveAnswer;
    SaveAnswer GetLastSaveAnswer() const { return document->GetLastSaveAnswer(); }
    bool OfferRecoveredFile();
    bool OpenLatestDrill();
    // Brings the "Recently Loaded" submenu up to date with the recent-drill list.
    void BuildRecentFilesMenu(wxMenu* menu);
    void NewDrill();
    void OpenFile(const wxString& path);
    void Load(const wxString& path, bool fromAutoSave);
    void Save(const wxString& path);
    void ShowErrorBox(const wxString& message);
    bool ConfirmOverwrite(wxWindow* parent, const wxString& fileName);
    wxString GetDefaultDrillFolder();
    static wxString GetOpenWildcard(bool withShowFiles);
    bool SaveDrlxRapid(const wxString& path);
    void LoadDrlxRapid(const wxString& path);
    void SaveProductionInfo(const wxString& path);
    void SaveProductionInfoAs();
    void LoadProductionInfo(const wxString& showPath, const wxString& drillFolder, bool quiet);
    static bool LoadProduction(const wxString& drillPath, ProductionSegment& out);
    void SaveEnsemble() override;
    std::shared_ptr<PerformerMetadataList> LoadEnsemble() override;
    // Opens a share archive (.Tremolan): its files go into the documents folder (existing files
    // replaced only after the user agrees, every question when askBeforeOverwrite) and its first
    // drill is opened. False, with nothing changed, when the archive was refused or unreadable.
    bool ImportProduction(const wxString& path, bool askBeforeOverwrite);
    // Writes the open drill into the share archive as "Drills/" + its file name, its segment's
    // folder set to "Drills".
    bool AddDrillToArchive(wxZipOutputStream& zip, std::set<wxString>& writtenNames);
    // Ctrl+Alt+C: empties the recent-drill list.
    void OnClearRecentProductions(wxCommandEvent& event);
    // The window is the active window of the desktop, with no modal dialog of the program open
    // (the toolkit's own included): whether a control of it holds the keyboard does not matter.
    bool IsActiveForAutoSave();

    // The history dialog of the notifications array of the web service's answer; a message when
    // the value is not an array or is empty.
    static void ShowNotificationHistory(wxWindow* parent, const rapidjson::Value& notifications);
    // Tells the user that the notification history they asked for could not be fetched, and why.
    static void ShowNotificationHistoryFailure(wxWindow* parent, const wxString& reason);

    // The command that a key GTK would take for itself stands for (F10 75, Ctrl+Tab 1031); 0 for
    // any other key.
    static int CommandForReservedKey(int keyCode, int modifiers);
    // The enabled menu item or accelerator entry of the window that a key with these modifiers
    // (wxMOD_ bits) stands for; keyCodes are the event's code, the code of the key without Shift
    // and the character it typed (Shift and all). An entry for a character that takes Shift to type
    // is reached with Shift held (Ctrl++ by Ctrl+Shift+= on a US keyboard) where no menu item has
    // the key with Shift. 0 when none does.
    static int CommandForShortcut(const wxMenuBar* menus, const std::vector<wxAcceleratorEntry>& entries,
                                  int modifiers, const std::vector<int>& keyCodes);
    // The 24 keys of the accelerator table.
    static std::vector<wxAcceleratorEntry> GetAcceleratorEntries();
    // The commands that change the drill where the playing drill runs: the edits of the selected
    // performers and forms (Paste, the flips, Hide and Show All, Delete Selected Performer), the
    // set and subset commands, Load Forms and Convert Form, and the tools that open onto the
    // current subset (Revert, Follow the Leader, Rotate Path); and the moves of the location and
    // the speeds (Next and Previous Set and Count, Go to Set, Start and End, the timeline's first
    // and last set, Turtle and Bunny Speed), as the location and its time are playback's own while
    // it runs. While the drill plays each of them is disabled and refused, however it comes (a menu
    // item, its key, a toolbar or timeline button, a posted event): no edit changes the sets under
    // the playing drill, and the read-outs and the field show the time played. The commands that
    // may take sets away or replace the drill (Undo, Redo, Sync Music, New, Open) stop the playback
    // first instead.
    static bool WaitsForPlaybackToStop(int id);
    // The drill plays and the command is one of those.
    static bool IsRefusedWhilePlaying(int id);
    // Called as one of this window's handlers is about to run: a command (a menu item, a key of the
    // menus or the accelerators, a toolbar button) is logged with its number in this run, its id
    // and the label of the item or button it came from, "#12 command 5003 \"Save Production\"",
    // so that the log tells what the user ran and that it reached its handler. Other events pass
    // unnoted.
    void NoteCommand(const wxEvent& event);

    // Handlers are public so that the command map can be checked entry by entry.
#include "frame/DrillFrameHandlers.inc"

private:
    static void MarkShutdownDone();
    static void MarkShutdownBegun();
    static bool shutdownDoneFlag();
    // Shows the release notes of the version just installed over the main window of the moment and
    // records the version as shown; with no main window, or one shutting down, they stay unseen.
    static void OnReleaseNotes(const wxString& version, const wxString& html, const wxString& text);
    PanelMain* CreatePanelMain();
    MainToolbar* CreateMainToolbar();
    ToggleToolbar* CreateToggleToolbar();
    InfoPanel* CreateInfoPanel();
    PanelTimeline* CreatePanelTimeline();
    void CreatePanes();
    void InitPageSetup();
    void CreateMenuBar();
    void CreateAcceleratorTable();
    // After a move to another set: the timeline scrolls along and the views redraw.
    void prv_AfterSetNavigation();
    // 1101 while there is no tool manager.
    int prv_ToolMode() const;
    void prv_UndoOrRedo(bool undo);
    // The space bar and the arrow keys outside text entry; true when the key was used.
    bool prv_HandleEditKey(wxKeyEvent& event);
    // A shortcut of the menus or the accelerator table, whatever control of the window has the
    // focus: a control (a tree, a list, a button) would keep it otherwise, and GTK's accelerators
    // miss some. Text entries keep their keys.
    bool prv_HandleMenuShortcut(wxKeyEvent& event);
    // The menus' items set their states only as their menus open: before a key runs an item's
    // command, the items that key stands for take the states their rules give them now (enabled
    // or not, checked or not), as opening their menus would. Returns those items.
    std::vector<wxMenuItem*> prv_UpdateMenuItemsOfKey(int modifiers, const std::vector<int>& keyCodes);
    // Shows the toggle bar's toggle of that id down or up.
    void prv_ShowToggle(int id, bool on);
    // Flips a switch of the current view's display settings, shows it on the toggle and redraws
    // (the drill view, or the main view alone).
    void prv_FlipDisplaySwitch(int id, bool (DisplaySettings::*get)() const, void (DisplaySettings::*set)(bool),
                               bool refreshDrillView);
    // Switches to the tool; true when it became the current tool.
    bool prv_OpenTool(int id);
    // The document with the hooks that reach this window's views and tools.
    void prv_CreateDocument();
    // Runs a close, Open or New that arrived while the camera was settling.
    void prv_RunDeferredCommands();
    // Keeps a close for later (force: it could not be vetoed).
    void prv_HoldClose(bool force);
    // Runs the close kept for later, once no modal dialog is open.
    void prv_RunHeldClose();
    // A modal dialog's run is open other than that of this window's wizard (made on the heap and
    // ended by the close).
    bool prv_IsDialogOpenBesidesTheWizard() const;
    // Whether start-up stops here for a close that is held (IsCloseHeld); says so in the log.
    bool prv_StopStartUpForTheClose();
    // Looks every little while whether the close that is due, or the next step, can run now.
    void prv_WatchDialogs();
    void prv_OnDialogsWatch();
    // The form-tool commands: every form deselected, the tool opened and, when it is then current,
    // a new form started; then the view.
    void prv_OpenFormTool(int id);
    // Refuses every command and update once the shutdown has begun; holds back a close, Open or New
    // while the camera settles; refuses the commands that wait for playback to stop while the drill
    // plays, and disables their items and buttons then.
    bool TryBefore(wxEvent& event) override;
    // True when the event is a command, or the update of an item or button, that the playing drill
    // refuses (the update then disables it).
    static bool prv_RefuseWhilePlaying(wxEvent& event);
    // True for a command or an update of an item or button once the shutdown has begun: the drill,
    // the tools and the field view that the handlers and the update rules work on are gone (or
    // going), and asking for them would make them again. The toolkit goes on sending update-UI
    // events, and a key pressed while the shutdown ran still comes, until the window is deleted.
    static bool prv_RefuseAfterShutdown(const wxEvent& event);
    // A window restored from maximised comes back at least at the size it was made with: one
    // mapped maximised has no size of its own for the window manager to go back to.
    void prv_OnSizeKeepRestoredSize(wxSizeEvent& event);
    // The window made active again (a dialog, preview or window of its own closed over it): when no
    // control of the window holds the keyboard, the main view takes it.
    void prv_OnActivate(wxActivateEvent& event);
    void prv_GiveKeyboardToMainView();

    DrillSetListSingleton* setList = nullptr;
    PerformerListSingleton* performerList = nullptr;
    KeyHintRegistry* keyHints = nullptr;
    wxMenuBar* menuBar = nullptr;
    MainToolbar* mainToolbar = nullptr;
    wxMenu* recentMenu = nullptr;
    PanelMain* panelMain = nullptr;
    wxPrintDialogData printDialogData;
    wxPageSetupDialogData* pageSetup = nullptr;
    Wizard* wizard = nullptr;
    ToggleToolbar* toggleToolbar = nullptr;
    InfoPanel* infoPanel = nullptr;
    PanelTimeline* panelTimeline = nullptr;
    ToolSingleton* tools = nullptr;
    // The commands NoteCommand has logged.
    unsigned long commandsNoted = 0;
    std::unique_ptr<DrillDocument> document;
    wxAuiManager auiManager;
    wxMenu* editMenu = nullptr;
    wxTimer* autoSaveTimer = nullptr;
    std::unique_ptr<zeq::power::SleepBlocker> sleepBlocker;
    std::unique_ptr<zeq::power::ResumeSubscription> resumeSubscription;
    // WaitForCameraToSettle is running; closes and document commands wait for it.
    bool waitingForCamera = false;
    // Steps waiting for the open modal dialogs to close, and the timer that looks for that.
    std::vector<std::function<void()>> stepsAfterDialogs;
    wxTimer dialogsClosedTimer;
    bool dialogsClosedTimerBound = false;
    // A close waits (prv_HoldClose), and, once what it waited for has ended, it runs as soon as no
    // modal dialog is open (prv_RunHeldClose).
    bool deferredClose = false;
    bool deferredCloseForce = false;
    bool deferredCloseDue = false;
    // The size the window was made with, and whether it was maximised at its last size event.
    wxSize madeSize;
    bool wasMaximized = false;
    // The depth of the work on the drill's files.
    int documentWork = 0;
    // OnClose is asking about unsaved changes; a second close meanwhile is that same close.
    bool closing = false;
    // Sees the window manager's closes that the toolkit drops while this window is disabled.
    std::unique_ptr<zeq::platform::CloseRequestWatch> closeWatch;
    std::vector<wxCommandEvent> deferredCommands;
    // Ends a held mouse gesture before a command runs, and notes the presses refused input answers.
    std::unique_ptr<FrameInputFilter> inputFilter;

    wxDECLARE_EVENT_TABLE();
};
