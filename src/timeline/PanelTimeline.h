// The timeline pane: sets and counts along time, set times synchronised to the music, the playback
// ranges, the play head and the performance-event rows. The time state and its operations are the
// drill's TimelineModel, which the set list owns; the panel shows it, keeps its operations as
// forwards and observes it, giving the model what it asks of the window and the music player
// (TimelineHooks).
//
// On its left the pane shows a 150-pixel column of controls (the playback row, three rows of
// toggles and set commands, the eight event-row labels); the rest is the strip (Timeline). Buttons
// that carry the main window's command ids rise to the main window; the toggles that change the
// timeline's own state are handled here.
//
// The pane's own top rows, the border line between the main view and the strip, are a sash: a left
// drag on them gives the pane the height the pointer reaches, in whole event rows from the
// collapsed height (the event editor closed) to the expanded one (every event row shown). The
// pane's content is laid out for those heights and never scrolls: no drag or wheel on the pane
// moves it.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/weakref.h>

#include "ensemble/TimelineHooks.h"
#include "ensemble/TimelineModel.h"
#include "widgets/ToolPanel.h"
#include "undo/UASyncMusic.h"

class PerformanceEventRect;
class Timeline;
class wxDC;
class myStaticText;
class myToggleButton;
class myToggleButton2State;
class wxBitmapButton;

class PanelTimeline : public ToolPanel, public TimelineHooks
{
public:
    // The pane's two heights: the strip's time, flag and focus rows only, and with the event rows.
    static constexpr int kCollapsedHeight = 76;
    static constexpr int kExpandedHeight = 220;
    static constexpr int kRowHeight = 18;
    // The pane's rows from its top that take the sash (those not under the strip or a control).
    static constexpr int kSashRows = 2;

    explicit PanelTimeline(wxWindow* parent);
    ~PanelTimeline() override;

    Timeline* GetTimeline() const { return strip; }
    // The timeline the main window shows (null without one); the main window sets it, and a panel
    // that is destroyed while shown clears it.
    static PanelTimeline* GetShown();
    static void SetShown(PanelTimeline* panel);
    // The plain toggles: a 25 x 18 bitmap toggle with base + "_off", "_on", "_over" and "_disabled"
    // images where they exist.
    static myToggleButton* CreateToggleButton(wxWindow* parent, int id, const wxString& tooltip,
                                              const wxString& baseName, const wxSize& size);

    // ---- Controls, for the handlers and tests ----
    myToggleButton* GetToggle(int id) const;
    myToggleButton2State* GetEventEditorToggle() const { return eventEditorToggle; }
    myToggleButton2State* GetPlayToggle() const { return playToggle; }
    bool IsEventEditorExpanded() const;
    // The next set the idle rebuild of the event rows takes.
    int GetNextSetToRebuild() const;
    // Ends what the user has under way in the pane as playback starts: the strip's drag ends as its
    // release would, and the performer-focus pop-up closes unchosen.
    void EndEditsForPlayback();
    // The pane height that a sash drag from a pane of that height gives for a pointer moved up by
    // rise pixels: the nearest of the heights in whole event rows from the collapsed height to the
    // expanded one.
    static int SashHeight(int startHeight, int rise);
    // A drag of the sash is under way.
    bool IsDraggingSash() const { return sashDrag; }

    // ---- Handlers ----
    void OnPaint(wxPaintEvent& event) override;
    void OnIdle(wxIdleEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnEventEditorToggle(wxCommandEvent& event);
    void OnFocus1(wxCommandEvent& event);
    void OnPrimaryFocusToggle(wxCommandEvent& event);
    void OnSecondaryFocusToggle(wxCommandEvent& event);
    void OnSnapToCount(wxCommandEvent& event);
    void OnAdjustFollowingSets(wxCommandEvent& event);
    void OnMetronome(wxCommandEvent& event);
    void OnLockTimeline(wxCommandEvent& event);
    void OnLoopPlayback(wxCommandEvent& event);
    void OnTortoiseSpeed(wxCommandEvent& event);
    void OnHareSpeed(wxCommandEvent& event);
    void OnVolume(wxCommandEvent& event);
    void OnListBoxFocus(wxCommandEvent& event);
    // The "Adjust all Following Sets" toggle is on.
    bool IsAdjustFollowingOn() const;

    // ---- Drawing the strip (PanelTimelineDrawing.cpp) ----
    // A flag's 24 x 11 rectangle at x: y top + 14 for a set flag, top + 16 for a subset flag.
    static wxRect GetFlagRect(int x, bool isSetFlag, int top);
    static void DrawSetFlag(wxDC& dc, int set, int subset, int x, bool dimmed, bool highlighted, int top);
    // The seconds ruler for that scale and origin over a strip of that width.
    static void DrawTimeRuler(wxDC& dc, double scale, int origin, int width);
    // ":05", "1:00": the minutes (none when 0), then the seconds in two digits.
    static wxString RulerLabel(int seconds);
    void DrawMusicStrip(wxDC& dc, const wxBitmap& mediaStrip);
    void DrawFlags(wxDC& dc, int height, int width);
    void DrawPlaybackRangeMarkers(wxDC& dc);
    void DrawMultiRangeMarkers(wxDC& dc);
    void DrawCountTicks(wxDC& dc, int height);
    void DrawPlayHead(wxDC& dc);
    void DrawPerformanceEvents(wxDC& dc, const std::vector<PerformanceEventRect*>& bandEvents);

    TimelineModel& GetModel() { return model; }
    const TimelineModel& GetModel() const { return model; }

    // ---- Layout, conversion and the play head ----
    void CalculateSetAndCount() { model.CalculateSetAndCount(); }
    int PositionToTime(int x) const { return model.PositionToTime(x); }
    int TimeToPosition(int ms) const { return model.TimeToPosition(ms); }
    std::int64_t GetTimeOfCount(int set, int count) const { return model.GetTimeOfCount(set, count); }
    int GetFlagPosition(int set, int subset, int index) const { return model.GetFlagPosition(set, subset, index); }
    void PlaceRangeMarkers(PlaybackRange& range) const { model.PlaceRangeMarkers(range); }
    void SetPlayHead(int set, int count) { model.SetPlayHead(set, count); }
    int GetCurrentTime() const { return model.GetCurrentTime(); }
    void AutoScroll() { model.AutoScroll(); }
    int GetMaxOrigin() const { return model.GetMaxOrigin(); }
    int GetContentWidth() const { return model.GetContentWidth(); }

    // ---- Set times and tempos ----
    bool IsUsingMusicTempo() const { return model.IsUsingMusicTempo(); }
    void SetUseMusicTempo(bool use) { model.SetUseMusicTempo(use); }
    void ApplySetTimes() { model.ApplySetTimes(); }
    void CalculateTempoForSet(int set) { model.CalculateTempoForSet(set); }
    int CalculateAllTempos() { return model.CalculateAllTempos(); }
    void InsertSetTime(int set, int ms) { model.InsertSetTime(set, ms); }
    void InsertSetTimeAtCount(int set, int count) { model.InsertSetTimeAtCount(set, count); }
    void PrependSetTime() { model.PrependSetTime(); }
    void RemoveSetTime(int set) { model.RemoveSetTime(set); }
    bool SetSetTime(int set, int ms) { return model.SetSetTime(set, ms); }
    void ClearMusic() { model.ClearMusic(); }
    bool IsRecordingSetTimes() const { return model.IsRecordingSetTimes(); }
    void ShiftSetTimes(int from, int delta, bool apply) { model.ShiftSetTimes(from, delta, apply); }

    // ---- Ranges ----
    PlaybackRange& GetPlaybackRange() { return model.GetPlaybackRange(); }
    PlaybackRange GetActivePlaybackRange() const { return model.GetActivePlaybackRange(); }
    PlaybackRange& GetActivePlaybackRangeRef() { return model.GetActivePlaybackRangeRef(); }
    bool GetPlaybackRangeLock(int which) const { return model.GetPlaybackRangeLock(which); }
    void LockPlaybackRange(int which, bool locked) { model.LockPlaybackRange(which, locked); }
    void PushPlaybackRange() { model.PushPlaybackRange(); }
    void PopPlaybackRange() { model.PopPlaybackRange(); }
    void RefreshCurrentPosition() { model.RefreshCurrentPosition(); }
    void UpdatePlaybackRangeCounts() { model.UpdatePlaybackRangeCounts(); }
    void SnapPlaybackRangeToSubsets() { model.SnapPlaybackRangeToSubsets(); }

    // ---- Flags and playback ----
    bool IsMetronomeOn() const { return model.IsMetronomeOn(); }
    bool IsLoopPlaybackOn() const { return model.IsLoopPlaybackOn(); }
    void SetLoopPlayback(bool on) { model.SetLoopPlayback(on); }
    bool IsFocusOn(int which) const { return model.IsFocusOn(which); }
    void SetSpeedToggles(int mode) { model.SetSpeedToggles(mode); }
    void SetTimelineLock(bool locked) { model.SetTimelineLock(locked); }
    void OnPlaybackStarted() { model.OnPlaybackStarted(); }
    void OnPlaybackStopped() { model.OnPlaybackStopped(); }
    void EnablePlaybackControls(bool enable) override;

    // ---- Positions and event rows ----
    int PositionToTimeUnits(int x) const { return model.PositionToTimeUnits(x); }
    void AnchorTimeAtPosition(int t, int x) { model.AnchorTimeAtPosition(t, x); }
    int GetHalfWidth() const { return model.GetHalfWidth(); }
    bool IsPositionVisible(int x) const { return model.IsPositionVisible(x); }
    int FindClosestCountPos(int x, int* set, int* subset, int* count) const
    {
        return model.FindClosestCountPos(x, set, subset, count);
    }
    int FindClosestCountIndex(int x) const { return model.FindClosestCountIndex(x); }
    void MoveSectionHighlighters() { model.MoveSectionHighlighters(); }
    void CalculateEventTalliesForSet(int set, bool removeFirst) { model.CalculateEventTalliesForSet(set, removeFirst); }
    int UpdateStaleEventRows() { return model.UpdateStaleEventRows(); }
    void CalculatePerformanceEventPositions() { model.CalculatePerformanceEventPositions(); }
    void StartMovingEvents(int x) { model.StartMovingEvents(x); }
    void DragMovingEvents(int x) { model.DragMovingEvents(x); }
    void DropMovingEvents() { model.DropMovingEvents(); }
    void ClearMovingEvents() { model.GetEventRows().ClearMovingEvents(); }
    void ClearSelectedEvents() { model.GetEventRows().ClearSelectedEvents(); }
    void RemoveEventTalliesOfSet(int set) { model.GetEventRows().RemoveTalliesOfSet(set); }
    void ClearEventTallies() { model.ClearEventTallies(); }

    // ---- Drill files and music ----
    void EmitJsonRapid(zeq::json::Value& target, zeq::json::Allocator& allocator) const
    {
        model.EmitJsonRapid(target, allocator);
    }
    void ImportJsonRapid(const zeq::json::Value& root) { model.ImportJsonRapid(root); }
    void LoadMusicFile(const wxString& path) { model.LoadMusicFile(path); }
    void Reset() { model.Reset(); }
    // Opens the sync-to-music dialog when music is loaded; what it changed becomes one step of the
    // drill's history.
    void SyncMusic();
    // Pushes that step when the timeline's state differs from the one before the dialog.
    void CommitSync(const UASyncMusic::State& before);

    // ---- What the model asks of the window and the music player ----
    bool LoadMusic(const wxString& path) override;
    void UnloadMusic() override;
    bool IsMusicLoaded() override;
    wxString GetMusicPath() override;
    void RepaintStrip() override;
    void RepaintPlayHeadBand() override;
    int GetStripWidth() override;
    int GetPanelWidth() override;
    bool IsStripPanning() override;
    void ShowTimelineLock(bool locked) override;
    void ShowLoopPlayback(bool on) override;
    void ShowPlaybackFlags() override;
    void ShowSpeedToggles(int mode) override;
    void ShowPlaying(bool playing) override;

private:
    void prv_BuildControls();
    wxBitmapButton* prv_ImageButton(int id, const wxString& tooltip, const wxString& base, const wxString& hover);
    // A toggle click moves the keyboard focus back to the main window.
    void prv_ReleaseFocus(wxCommandEvent& event);
    // Sets the pane's height and lays the main window out again.
    void prv_SetPaneHeight(int height);
    // The pane's own mouse input: the sash on its top rows; elsewhere a press only takes the
    // keyboard focus, and a drag or the wheel moves nothing.
    void prv_OnPanelPress(wxMouseEvent& event);
    void prv_OnPanelRelease(wxMouseEvent& event);
    void prv_OnPanelMotion(wxMouseEvent& event);
    void prv_OnPanelWheel(wxMouseEvent& event);
    void prv_OnPanelLeave(wxMouseEvent& event);
    void prv_OnPanelCaptureLost(wxMouseCaptureLostEvent& event);
    // Gives the pane the sash's height for the pointer where it stands now; expanded or collapsed
    // follows the height.
    void prv_FollowSash();
    void prv_EndSashDrag();
    void prv_ShowSashCursor(bool shown);
    // The controls that playback disables (navigation, speed, the set-editing toggles and the set
    // commands); Play, Loop, the focus, event-editor and metronome toggles, the zoom and the volume
    // stay enabled.
    std::vector<wxWindow*> prv_PlaybackControls() const;
    void prv_OnUpdatePlaybackControl(wxUpdateUIEvent& event);

    TimelineModel& model;
    Timeline* strip = nullptr;
    wxBoxSizer* stripSizer = nullptr;
    wxBitmapButton* firstSetButton = nullptr;
    wxBitmapButton* lastSetButton = nullptr;
    wxBitmapButton* nextSetButton = nullptr;
    wxBitmapButton* previousSetButton = nullptr;
    myToggleButton2State* eventEditorToggle = nullptr;
    myToggleButton2State* playToggle = nullptr;
    myToggleButton* tortoiseToggle = nullptr;
    myToggleButton* hareToggle = nullptr;
    myToggleButton* adjustFollowingToggle = nullptr;
    myToggleButton* loopToggle = nullptr;
    myToggleButton* snapToggle = nullptr;
    myToggleButton* lockToggle = nullptr;
    wxBitmapButton* addSetButton = nullptr;
    wxBitmapButton* insertSubsetButton = nullptr;
    wxBitmapButton* prependButton = nullptr;
    wxBitmapButton* deleteButton = nullptr;
    std::vector<myStaticText*> rowLabels;
    // The performer-focus pop-up while it is open.
    wxWeakRef<wxWindow> focusPopup;
    // The sash drag: under way, the pointer's screen row and the pane's height at its press.
    bool sashDrag = false;
    int sashPressY = 0;
    int sashPressHeight = 0;
    bool sashCursorShown = false;

    wxDECLARE_EVENT_TABLE();
};
