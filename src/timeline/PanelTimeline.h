// The timeline pane: sets and counts along time, set times synchronised to the music, the playback
// ranges, the play head and the performance-event rows. The time state and its operations are the
// TimelineModel the panel owns; the panel keeps the operations as forwards and gives the model what
// it asks of the window and the music player (TimelineHooks).
#pragma once

#include <cstdint>
#include <vector>

#include <wx/panel.h>

#include "ensemble/TimelineHooks.h"
#include "ensemble/TimelineModel.h"

class PanelTimeline : public wxPanel, public TimelineHooks
{
public:
    // A panel not created yet (the toolkit's two-step creation).
    PanelTimeline();
    explicit PanelTimeline(wxWindow* parent);
    ~PanelTimeline() override;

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
    void ShowSpeedToggles(int mode) override;
    void ShowPlaying(bool playing) override;

private:
    TimelineModel model;
};
