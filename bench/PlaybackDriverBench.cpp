// The playback driver over 1,000 performers and 50 sets of 8 counts at tempo 160 (375 ms a count),
// stepped by a scripted wall clock 16 ms at a time as the idle handler does, without drawing and
// without figures. Counters: the worst step, the mean and worst step that changes the count, and
// the largest lag of a count change behind its time.
#include <algorithm>
#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "LargeDrill.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"

namespace playback_driver_bench
{
constexpr int kSets = 50;
constexpr int kCounts = 8;
constexpr int kPerformers = 1000;
constexpr std::int64_t kStepMs = 16;

void BuildDrill()
{
    bench::BuildLargeDrill(kPerformers, kSets, kCounts);
}

void BM_PlaybackDriverStep(benchmark::State& state)
{
    BuildDrill();
    PerformerListSingleton* roster = GetPLS();
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    std::int64_t now = 1000000;
    PerformerListSingleton::SetWallClock([&now] { return now; });
    double worstStep = 0.0;
    double worstChange = 0.0;
    double changeTotal = 0.0;
    std::int64_t changes = 0;
    std::int64_t worstLagMs = 0;
    std::int64_t startClock = now;
    roster->StartPlayback();
    for (auto _ : state)
    {
        if (!roster->IsPlaying())
        {
            setList->SetCurrentSetAndCount(1, 0);
            roster->StartPlayback();
            startClock = now;
        }
        now += kStepMs;
        const int before = setList->GetCurrentCount() + setList->GetCurrentSet() * 1000;
        const auto t0 = std::chrono::steady_clock::now();
        roster->update(now, false);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        worstStep = std::max(worstStep, seconds);
        const int after = setList->GetCurrentCount() + setList->GetCurrentSet() * 1000;
        if (after != before && roster->IsPlaying())
        {
            ++changes;
            changeTotal += seconds;
            worstChange = std::max(worstChange, seconds);
            // The count's own time from the tempo: every count is 375 ms.
            const std::int64_t counted =
                static_cast<std::int64_t>((setList->GetCurrentSet() - 1) * kCounts + setList->GetCurrentCount()) * 375;
            worstLagMs = std::max(worstLagMs, (now - startClock) - counted);
        }
    }
    roster->StopPlayback();
    PerformerListSingleton::SetWallClock(nullptr);
    state.counters["worst_step_ms"] = worstStep * 1000.0;
    state.counters["count_change_mean_ms"] = changes ? changeTotal / static_cast<double>(changes) * 1000.0 : 0.0;
    state.counters["count_change_worst_ms"] = worstChange * 1000.0;
    state.counters["worst_lag_ms"] = static_cast<double>(worstLagMs);
    PerformerListSingleton::DestroyInstance();
}
BENCHMARK(BM_PlaybackDriverStep)->Unit(benchmark::kMicrosecond)->Iterations(2000);
} // namespace playback_driver_bench
