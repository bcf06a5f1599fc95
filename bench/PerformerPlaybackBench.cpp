// Re-placing 1,000 performers over a 50-set drill: the playback step (the next count, applied
// incrementally) and a jump (every performer's state rebuilt from the set's start). The set list
// works the count out once and every performer takes its event state and place from it, as the
// roster's one pass does (the performers here stand on no props).
// The counters give the loop's allocations per performer and per step (the set list's own move
// included). The fixed-count runs serve to count them under valgrind
// as well: the heap totals of
//   valgrind build/bench/tremolan_bench --benchmark_filter='BM_PlaybackStep/iterations:40'
// and of the same with 20 iterations differ by the allocations of 20 steps of 1,000 performers.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEInstrumentPose.h"

namespace performer_playback_bench
{
constexpr int kSets = 50;
constexpr int kCounts = 8;
constexpr int kPerformers = 1000;

struct Drill
{
    std::vector<std::shared_ptr<Performer>> performers;

    Drill()
    {
        DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
        setList->ClearSetList();
        for (int s = 0; s < kSets; ++s)
            setList->AddNewSet(kCounts, -1, false, true);
        setList->SetCurrentSetAndCount(1, 0);
        performers.reserve(kPerformers);
        for (int i = 0; i < kPerformers; ++i)
        {
            auto performer = std::make_shared<Performer>();
            performer->SetName(std::to_string(i + 1));
            for (int s = 1; s <= kSets; ++s)
            {
                const float x = static_cast<float>((i * 7 + s * 13) % 100) * 0.1f - 5.0f;
                const float y = static_cast<float>((i * 11 + s * 5) % 60) * 0.1f - 3.0f;
                performer->SetPositionFromVector(VECTOR3(x, y, 0.0f), s, 0);
            }
            // A few events per performer, as a drill with facings and poses has.
            for (int s = 1; s <= kSets; s += 3)
            {
                performer->AddCountEvent(s, (i + s) % kCounts, new CEAngleUpperBody(static_cast<float>(s * 10 % 360), 0, 0.0f));
                performer->AddCountEvent(s, (i + 2 * s) % kCounts, new CEInstrumentPose(CEInstrumentPose::kPosePlaying));
            }
            performers.push_back(std::move(performer));
        }
    }
};

Drill& GetDrill()
{
    static Drill drill;
    return drill;
}

// Moves the drill one count on and re-places every performer there, as playback does.
void BM_PlaybackStep(benchmark::State& state)
{
    Drill& drill = GetDrill();
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    int set = 1;
    int count = 0;
    long long placed = 0;
    long allocationsBefore = -1;
    for (auto _ : state)
    {
        if (allocationsBefore < 0)
            allocationsBefore = bench::Allocations(); // after the first step has warmed up
        if (++count >= kCounts)
        {
            count = 0;
            set = set % (kSets - 1) + 1;
        }
        setList->SetCurrentSetAndCount(set, count);
        const DrillCount at = setList->GetCurrentDrillCount();
        for (auto& performer : drill.performers)
            performer->ApplyDrillCount(at, true, {});
        placed += kPerformers;
    }
    state.SetItemsProcessed(placed);
    const double allocations = static_cast<double>(bench::Allocations() - allocationsBefore);
    state.counters["allocs/performer"] = placed ? allocations / static_cast<double>(placed) : 0.0;
    state.counters["allocs/step"] = placed ? allocations * kPerformers / static_cast<double>(placed) : 0.0;
}
BENCHMARK(BM_PlaybackStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaybackStep)->Iterations(20);
BENCHMARK(BM_PlaybackStep)->Iterations(40);

// Jumps to another set and count and rebuilds every performer's state there.
void BM_Jump(benchmark::State& state)
{
    Drill& drill = GetDrill();
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    int step = 0;
    long long placed = 0;
    long allocationsBefore = -1;
    for (auto _ : state)
    {
        if (allocationsBefore < 0)
            allocationsBefore = bench::Allocations();
        step = (step + 17) % ((kSets - 1) * kCounts);
        const int set = step / kCounts + 1;
        const int count = step % kCounts;
        setList->SetCurrentSetAndCount(set, count);
        const DrillCount at = setList->GetCurrentDrillCount();
        for (auto& performer : drill.performers)
            performer->ApplyDrillCount(at, false, {});
        placed += kPerformers;
    }
    state.SetItemsProcessed(placed);
    const double allocations = static_cast<double>(bench::Allocations() - allocationsBefore);
    state.counters["allocs/performer"] = placed ? allocations / static_cast<double>(placed) : 0.0;
    state.counters["allocs/step"] = placed ? allocations * kPerformers / static_cast<double>(placed) : 0.0;
}
BENCHMARK(BM_Jump)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Jump)->Iterations(20);
BENCHMARK(BM_Jump)->Iterations(40);
} // namespace performer_playback_bench
