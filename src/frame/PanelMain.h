// The main window's centre pane: it holds the OpenGL field view and the print-layout page, shows
// one of them by its view mode, and ticks the playback clock on every update. While the drill
// plays, a timer brings an update every frame.
// View modes: 700 print layout, 701 3-D, 702 2-D, 703 the canvas editor's 2-D view, 99 video
// capture; 704 (the model-preview camera) is stored as 701.
#pragma once

#include <cstdint>

#include <wx/panel.h>
#include <wx/timer.h>

#include "ensemble/PlaybackClock.h"
#include "tools/host/ToolHost.h"

class DrillPanel;
class GL_Window;
class PerformerListSingleton;
class wxBoxSizer;

class PanelMain : public wxPanel, public MainPane
{
public:
    static constexpr int kWindowId = 208;
    // Each update in video capture advances the show by this many milliseconds.
    static constexpr std::int64_t kVideoStepMs = PlaybackClock::kVideoStepMs;

    explicit PanelMain(wxWindow* parent);
    ~PanelMain() override;

    // While the drill plays, an update (a tick of the clock and a redraw) comes every this many
    // milliseconds, paced by a timer rather than by the event loop's idle time: a window that
    // paints without pause leaves the loop no idle time. After each update the loop has at least
    // kTickGapMsAfterUpdate for its other work (input, paints, idle handlers), however long the
    // update took.
    static constexpr int kTickMs = 16;
    static constexpr int kTickGapMsAfterUpdate = 4;

    // Advances playback when it runs, then redraws the view that is shown; while the drill plays,
    // the next tick is then due a frame after this update began.
    void UpdateView() override;
    // Playback has started: the next tick is due, if none is.
    void StartPlaybackTicks();
    // Set-up once the main window is on screen: GL state, shared graphics, the first set.
    void Initialize();
    // Changes the visible view and the view mode.
    void SwitchView(int view);
    // Sets the view mode and prepares the field view for it; the visible view is unchanged.
    void SetViewMode(int view) override;
    void Zoom(int step);
    void ForgetPickedPerformers();

    int GetViewMode() const override { return viewMode; }
    DrillPanel* GetDrillPanel() const override { return page; }
    // The print-layout page of the main pane made last, while that pane lives; null without one.
    static DrillPanel* GetShownDrillPanel();
    GL_Window* GetGLWindow() const override { return fieldView; }
    wxWindow* GetPaneWindow() override { return this; }
    // The clock last handed to the performer list.
    std::int64_t GetClock() const { return playbackClock.GetClock(); }

    // Where the clock of the next playback update comes from.
    using ClockSource = PlaybackClock::ClockSource;
    static ClockSource ChooseClockSource(int viewMode, bool musicPlaying);
    ClockSource GetClockSource() const { return playbackClock.GetClockSource(); }
    // Whether the last playback update's source differed from the one before it.
    bool GetSourceChanged() const { return playbackClock.GetSourceChanged(); }

private:
    void prv_OnTick(wxTimerEvent& event);

    int viewMode = 702;
    DrillPanel* page = nullptr;
    GL_Window* fieldView = nullptr;
    PlaybackClock playbackClock;
    // The playback ticks: one-shot, set again by each update while the drill plays.
    wxTimer ticks;
    wxBoxSizer* sizer = nullptr;
    PerformerListSingleton* performers = nullptr;
};
