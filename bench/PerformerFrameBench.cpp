// Performers on the field in the 2-D view (1024 x 768, Mesa under Xvfb), drawn as 2-D marquees
// with their labels, their paths to the next set shown:
// - PerformerFrame2D: one whole frame of the field view with 10, 100 and 1,000 performers; its
//   ratio to the 2-D frame of the same field without performers (the roster's list set aside for
//   that frame), drawn alternately with it so that both meet the same load, and the operator-new
//   allocations of a frame, which must not grow with the number of performers.
// - PlaybackFrame2D: playback of 1,000 performers over 50 sets of 8 counts at tempo 160 (375 ms a
//   count), the step driven by the wall clock as the idle handler does and each 2-D frame drawn
//   after it, with figure animation off (0) and on (1). Counters: mean and worst step without and
//   with a count change, mean and worst frame (step and drawing), frames per count and the largest
//   lag of a count change behind its time; "tempo_holds" is 1 when no count change lags by more
//   than the frame before it and the worst frame stays under a quarter count (94 ms).
// Run it as: xvfb-run -a -s "-screen 0 1280x1024x24" taskset -c 7 tremolan_bench
//   --benchmark_filter='PerformerFrame2D|PlaybackFrame2D'
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "FieldViewBench.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "support/SpreadDrill.h"

namespace performer_frame_bench
{
using Clock = std::chrono::steady_clock;

constexpr int kCounts = 8;
constexpr float kTempo = 160.0f;
constexpr std::int64_t kMsPerCount = 375;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The 2-D view's drawing as the benchmarks want it: marquees with labels.
void ShowMarqueesWithLabels(GL_Window* window)
{
    window->SetViewType(Camera::kTopView);
    window->GetCamera().CenterOnField();
    DisplaySettings& display = GetCurrentDisplaySettings();
    display.SetPerformerStyle(PERFORMER_STYLE_MARQUEE_2D);
    display.SetShowLabels(true);
}

double DrawFrame(GL_Window* window)
{
    const Clock::time_point start = Clock::now();
    window->display();
    glFinish();
    return Seconds(start, Clock::now());
}

// A drill of the given sets at tempo 160 with the performers spread over the field.
void BuildDrill(int sets, int performers)
{
    zeq::test::BuildSpreadDrill(sets, performers, kTempo);
}

void PerformerFrame2D(benchmark::State& state)
{
    GL_Window* window = field_view_bench::FieldView();
    if (window == nullptr)
    {
        state.SkipWithError("no display");
        return;
    }
    const int performers = static_cast<int>(state.range(0));
    BuildDrill(2, performers);
    ShowMarqueesWithLabels(window);
    PerformerListSingleton::PerformerList& roster = PerformerListSingleton::GetPerformers();
    PerformerListSingleton::PerformerList setAside;
    const auto drawEmpty = [&] {
        roster.swap(setAside);
        const double seconds = DrawFrame(window);
        roster.swap(setAside);
        return seconds;
    };
    // The first frames load the markers and the label glyphs.
    for (int i = 0; i < 3; ++i)
    {
        DrawFrame(window);
        drawEmpty();
    }
    long allocations = 0;
    double total = 0.0;
    double emptyTotal = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        emptyTotal += drawEmpty();
        state.ResumeTiming();
        const long before = bench::Allocations();
        total += DrawFrame(window);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["empty_ms"] = frames ? emptyTotal / static_cast<double>(frames) * 1000.0 : 0.0;
    state.counters["ratio_to_empty"] = emptyTotal > 0.0 ? total / emptyTotal : 0.0;
    state.SetLabel(std::to_string(performers) + " performers, 2D view, style 42, labels on");
    PerformerListSingleton::Instance()->Reset();
}
BENCHMARK(PerformerFrame2D)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void PlaybackFrame2D(benchmark::State& state)
{
    GL_Window* window = field_view_bench::FieldView();
    if (window == nullptr)
    {
        state.SkipWithError("no display");
        return;
    }
    constexpr int kSets = 50;
    BuildDrill(kSets, 1000);
    ShowMarqueesWithLabels(window);
    GlobalSettings* settings = GlobalSettings::Instance();
    const bool animationBefore = settings->GetAnimationEnabled();
    settings->SetAnimationEnabled(state.range(0) != 0);
    DrawFrame(window);

    // The wall clock of the playback, read through the roster as the idle handler does; the last
    // value read is kept so the start of playback is known exactly.
    const Clock::time_point origin = Clock::now();
    std::int64_t lastRead = 0;
    PerformerListSingleton::SetWallClock(
        [&]
        {
            lastRead = 1000000 +
                       std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - origin).count();
            return lastRead;
        });
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();

    double stepTotal = 0.0, stepWorst = 0.0, changeTotal = 0.0, changeWorst = 0.0;
    double frameTotal = 0.0, frameWorst = 0.0;
    std::int64_t steps = 0, changes = 0, frames = 0, lateChanges = 0;
    std::int64_t worstLag = 0;
    std::int64_t startClock = 0;
    std::int64_t previousNow = 0;
    int countsPlayed = 0;
    roster->StartPlayback();
    startClock = lastRead;
    previousNow = startClock;
    for (auto _ : state)
    {
        if (!roster->IsPlaying())
        {
            setList->SetCurrentSetAndCount(1, 0);
            roster->StartPlayback();
            startClock = lastRead;
            previousNow = startClock;
        }
        const Clock::time_point t0 = Clock::now();
        const std::int64_t now = PerformerListSingleton::WallClock();
        const int before = setList->GetCurrentSet() * 1000 + setList->GetCurrentCount();
        roster->update(now, false);
        const Clock::time_point t1 = Clock::now();
        window->display();
        glFinish();
        const Clock::time_point t2 = Clock::now();
        const double step = Seconds(t0, t1);
        const double frame = Seconds(t0, t2);
        const int after = setList->GetCurrentSet() * 1000 + setList->GetCurrentCount();
        if (after != before && roster->IsPlaying())
        {
            ++changes;
            ++countsPlayed;
            changeTotal += step;
            changeWorst = std::max(changeWorst, step);
            // Every count lasts 375 ms from the start of playback.
            const std::int64_t due =
                startClock + static_cast<std::int64_t>((setList->GetCurrentSet() - 1) * kCounts +
                                                       setList->GetCurrentCount()) *
                                 kMsPerCount;
            const std::int64_t lag = now - due;
            worstLag = std::max(worstLag, lag);
            if (lag > now - previousNow)
                ++lateChanges;
        }
        else
        {
            ++steps;
            stepTotal += step;
            stepWorst = std::max(stepWorst, step);
        }
        ++frames;
        frameTotal += frame;
        frameWorst = std::max(frameWorst, frame);
        previousNow = now;
    }
    roster->StopPlayback();
    PerformerListSingleton::SetWallClock(nullptr);
    settings->SetAnimationEnabled(animationBefore);

    auto ms = [](double seconds) { return seconds * 1000.0; };
    state.counters["step_mean_ms"] = steps ? ms(stepTotal / static_cast<double>(steps)) : 0.0;
    state.counters["step_worst_ms"] = ms(stepWorst);
    state.counters["change_step_mean_ms"] = changes ? ms(changeTotal / static_cast<double>(changes)) : 0.0;
    state.counters["change_step_worst_ms"] = ms(changeWorst);
    state.counters["frame_mean_ms"] = frames ? ms(frameTotal / static_cast<double>(frames)) : 0.0;
    state.counters["frame_worst_ms"] = ms(frameWorst);
    state.counters["frames/count"] = countsPlayed ? static_cast<double>(frames) / countsPlayed : 0.0;
    state.counters["counts"] = countsPlayed;
    state.counters["worst_lag_ms"] = static_cast<double>(worstLag);
    state.counters["late_changes"] = static_cast<double>(lateChanges);
    state.counters["tempo_holds"] = lateChanges == 0 && frameWorst < 0.094 ? 1.0 : 0.0;
    state.SetLabel(state.range(0) ? "1,000 performers, figure animation on"
                                  : "1,000 performers, figure animation off");
    PerformerListSingleton::Instance()->Reset();
}
// About 20 s of playback (some 50 counts) at the frame rates seen.
BENCHMARK(PlaybackFrame2D)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);
} // namespace performer_frame_bench
