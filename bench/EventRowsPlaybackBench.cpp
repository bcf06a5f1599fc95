// The processor time that playback and the timeline's idle work take in a drill of 1,000 performers
// and 60 sets of 8 counts at tempo 160 (375 ms a count), every performer with a facing at count 1
// and a marching technique at count 4 of every set, the timeline shown with its event editor
// expanded. The wall clock is scripted 16 ms at a time; after each playback step the timeline gets
// the idle event the loop gives it and paints what that asked to paint, as the program's loop does.
// The field view is not drawn and there are no figures.
//
//   PlayAll:     Playback > Play All from set 1 to the last set (180 s of show time).
//   LoopOneSet:  the play button at set 30 with Loop Playback on, for 45 s of show time.
//   StepCounts:  200 moves of the play head by Next Count, two idle events after each.
//
// The process's processor time is the benchmark's time (MeasureProcessCPUTime); the counters give
// it per second of show time (cpu_ms_per_show_s) and the sets whose event tallies were rebuilt per
// run (sets_rebuilt). Run it on a display: xvfb-run -a tremolan_bench --benchmark_filter=EventRows
#include <ctime>
#include <cstdint>

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include "BenchDisplay.h"
#include "LargeDrill.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEMarchingTechnique.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/PlaybackRange.h"
#include "ensemble/TimelineModel.h"
#include "timeline/PanelTimeline.h"
#include "timeline/Timeline.h"
#include "widgets/myToggleButton2State.h"

namespace event_rows_playback_bench
{
constexpr int kSets = 60;
constexpr int kCounts = 8;
constexpr int kPerformers = 1000;
constexpr std::int64_t kStepMs = 16;

double ProcessCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The drill and a shown timeline with its event editor expanded; made once for the program.
PanelTimeline* Pane()
{
    static PanelTimeline* panel = nullptr;
    if (panel || !zeq::bench::HaveDisplay())
        return panel;
    const auto performers = bench::BuildLargeDrill(kPerformers, kSets, kCounts);
    for (const auto& performer : performers)
        for (int s = 1; s < kSets; ++s)
        {
            performer->AddCountEvent(s, 1, CEAngleUpperBody(static_cast<float>(s % 4) * 90.0f).Clone());
            performer->AddCountEvent(s, 4, CEMarchingTechnique().Clone());
        }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "event rows", wxDefaultPosition, wxSize(1200, 300));
    panel = new PanelTimeline(frame);
    PanelTimeline::SetShown(panel);
    frame->Show();
    panel->GetEventEditorToggle()->SetValue(false);
    panel->CalculateSetAndCount();
    return panel;
}

// What one turn of the program's loop gives the timeline: its idle event, and the paint of what it
// (or the playback step before it) made stale. Returns whether the idle handler rebuilt a set.
bool LoopTurn(PanelTimeline* panel)
{
    const int before = panel->GetNextSetToRebuild();
    wxIdleEvent idle;
    panel->OnIdle(idle);
    panel->GetTimeline()->Update();
    panel->Update();
    return panel->GetNextSetToRebuild() != before;
}

// The event rows as they stand after the drill was made: rebuilt whole, nothing stale.
void SettleRows(PanelTimeline* panel)
{
    for (int i = 0; i < 4 * kSets && panel->GetModel().GetEventRows().IsStale(); ++i)
        LoopTurn(panel);
}

struct Run
{
    double cpuSeconds = 0.0;
    double showSeconds = 0.0;
    std::int64_t setsRebuilt = 0;
};

// Playback from wherever the set list stands until it stops by itself, or until the show time has
// run that long; each step as the main view's idle handler makes it, then a turn of the loop.
void Play(PanelTimeline* panel, std::int64_t& now, std::int64_t longestMs, Run& run)
{
    PerformerListSingleton* roster = GetPLS();
    const double cpu = ProcessCpuSeconds();
    roster->StartPlayback();
    std::int64_t played = 0;
    while (roster->IsPlaying() && played < longestMs)
    {
        now += kStepMs;
        played += kStepMs;
        roster->update(now, false);
        if (LoopTurn(panel))
            ++run.setsRebuilt;
    }
    if (roster->IsPlaying())
        roster->StopPlayback();
    // The loop goes on after the stop until the timeline has nothing left to do.
    while (LoopTurn(panel))
        ++run.setsRebuilt;
    run.cpuSeconds += ProcessCpuSeconds() - cpu;
    run.showSeconds += static_cast<double>(played) / 1000.0;
}

void Report(benchmark::State& state, const Run& run)
{
    const double iterations = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_show_s"] = run.showSeconds > 0.0 ? run.cpuSeconds * 1000.0 / run.showSeconds : 0.0;
    state.counters["show_s"] = run.showSeconds / iterations;
    state.counters["sets_rebuilt"] = static_cast<double>(run.setsRebuilt) / iterations;
}

// The timeline pane, or none, the benchmark then skipped: it needs a display.
PanelTimeline* PaneOrSkip(benchmark::State& state)
{
    PanelTimeline* panel = Pane();
    if (!panel)
        state.SkipWithError("no display");
    return panel;
}

// The playback clock, moved by hand while it lives; the wall clock is back once it goes.
struct HandClock
{
    std::int64_t now = 1000000;
    HandClock() { PerformerListSingleton::SetWallClock([this] { return now; }); }
    ~HandClock() { PerformerListSingleton::SetWallClock(nullptr); }
    HandClock(const HandClock&) = delete;
    HandClock& operator=(const HandClock&) = delete;
};

void BM_EventRowsPlayAll(benchmark::State& state)
{
    PanelTimeline* panel = PaneOrSkip(state);
    if (!panel)
        return;
    HandClock clock;
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    TimelineModel& timeline = setList->GetTimelineModel();
    SettleRows(panel);
    Run run;
    for (auto _ : state)
    {
        // Playback > Play All: a range over the whole drill, both ends locked, which the stop drops.
        timeline.PushPlaybackRange();
        PlaybackRange& range = timeline.GetActivePlaybackRangeRef();
        range.SetStart(DrillLocation(1, 0, 0));
        range.SetEnd(DrillLocation(kSets, 0, 0));
        timeline.LockPlaybackRange(PlaybackRange::kStart, true);
        timeline.LockPlaybackRange(PlaybackRange::kEnd, true);
        Play(panel, clock.now, 1000000, run);
    }
    Report(state, run);
}
BENCHMARK(BM_EventRowsPlayAll)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

void BM_EventRowsLoopOneSet(benchmark::State& state)
{
    PanelTimeline* panel = PaneOrSkip(state);
    if (!panel)
        return;
    HandClock clock;
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    TimelineModel& timeline = setList->GetTimelineModel();
    setList->SetCurrentSetAndCount(30, 0);
    SettleRows(panel);
    timeline.SetLoopPlayback(true);
    Run run;
    for (auto _ : state)
        Play(panel, clock.now, 45000, run);
    timeline.SetLoopPlayback(false);
    Report(state, run);
}
BENCHMARK(BM_EventRowsLoopOneSet)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

void BM_EventRowsStepCounts(benchmark::State& state)
{
    PanelTimeline* panel = PaneOrSkip(state);
    if (!panel)
        return;
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    setList->SetCurrentSetAndCount(10, 0);
    SettleRows(panel);
    Run run;
    for (auto _ : state)
    {
        const double cpu = ProcessCpuSeconds();
        for (int step = 0; step < 200; ++step)
        {
            setList->MoveToNextCount();
            for (int turn = 0; turn < 2; ++turn)
                if (LoopTurn(panel))
                    ++run.setsRebuilt;
        }
        setList->SetCurrentSetAndCount(10, 0);
        while (LoopTurn(panel))
            ++run.setsRebuilt;
        run.cpuSeconds += ProcessCpuSeconds() - cpu;
    }
    state.counters["cpu_ms_per_step"] = run.cpuSeconds * 1000.0 / (200.0 * static_cast<double>(state.iterations()));
    state.counters["sets_rebuilt"] = static_cast<double>(run.setsRebuilt) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EventRowsStepCounts)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);
} // namespace event_rows_playback_bench
