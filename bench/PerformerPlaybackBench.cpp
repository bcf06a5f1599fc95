// Re-placing the performers of a 50-set drill: the playback step (the next count, applied
// incrementally) and a jump (every performer's state rebuilt at another set and count), for 100,
// 1,000 and 5,000 performers. Every set's move is the mix of motion kinds of BM_MotionPointAtPercent
// (a straight move, a curve, a rotation and a hold), so five runs of BM_MotionPointAtPercent/200
// evaluate the same motion as one 1,000-performer step. The set list works the count out once and
// the performers take their event state and place from it in one pass through the roster's
// playback table, as the roster's pass does (the performers here stand on no props). The
// WithoutTable runs place them one by one, each from its own set data, as a pass without the
// table (and a single performer's move) does; the FirstPass run forgets the table at every set's
// first count, as a drill played for the first time after an edit makes each set's table anew.
// Counters: ns per performer, and the allocations per performer and per step, counted from after
// one warm-up step. The performers' pass allocates nothing: what a step counts is the set list's
// own move (its status texts, set and count, time and tempo, are made anew at every count; the
// timeline is laid out again only when the sets or their times change). The fixed-count runs serve to count them
// under valgrind as well: the heap totals of
//   valgrind build/bench/tremolan_bench --benchmark_filter='BM_PlaybackStep/1000/iterations:40'
// and of the same with 20 iterations differ by the allocations of 20 steps of 1,000 performers.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "MixedMotion.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEInstrumentPose.h"
#include "ensemble/MotionControl.h"

namespace performer_playback_bench
{
constexpr int kSets = 50;
constexpr int kCounts = 8;

struct Drill
{
    int size = 0;
    std::vector<std::shared_ptr<Performer>> performers;
    PlaybackTable table;

    explicit Drill(int performerCount) : size(performerCount)
    {
        DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
        setList->ClearSetList();
        for (int s = 0; s < kSets; ++s)
            setList->AddNewSet(kCounts, -1, false, true);
        setList->SetCurrentSetAndCount(1, 0);
        performers.reserve(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i)
        {
            auto performer = std::make_shared<Performer>();
            performer->SetName(std::to_string(i + 1));
            for (int s = 1; s <= kSets; ++s)
            {
                const float x = static_cast<float>((i * 7 + s * 13) % 100) * 0.1f - 5.0f;
                const float y = static_cast<float>((i * 11 + s * 5) % 60) * 0.1f - 3.0f;
                performer->SetPositionFromVector(VECTOR3(x, y, 0.0f), s, 0);
            }
            // Each set's move: a straight move, a curve, a rotation and a hold over its 8 counts.
            for (int s = 1; s <= kSets; ++s)
            {
                const VECTOR3 dot = performer->GetPositionAtSubset(s, 0);
                MotionControl* motion = performer->GetSetData(s)->GetMotionControl();
                motion->SetMotionObjects(bench::MixedMotion(dot.v[0], dot.v[1], 0.5f));
                motion->CalculatePercentOfSet(kCounts);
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

// One drill at a time: the largest holds 5,000 performers over 50 sets.
Drill& GetDrill(int performers)
{
    static std::unique_ptr<Drill> drill;
    if (!drill || drill->size != performers)
    {
        drill.reset();
        drill = std::make_unique<Drill>(performers);
    }
    return *drill;
}

void PlaceAll(Drill& drill, const DrillCount& at, bool incremental, bool withTable)
{
    if (withTable)
        Performer::ApplyDrillCountToAll(drill.table, drill.performers, at, incremental, {});
    else
        Performer::ApplyDrillCountToAll(drill.performers, at, incremental, {});
}

void Report(benchmark::State& state, long long placed, long allocationsBefore, int performers)
{
    state.SetItemsProcessed(placed);
    const double allocations = static_cast<double>(bench::Allocations() - allocationsBefore);
    state.counters["allocs/performer"] = placed ? allocations / static_cast<double>(placed) : 0.0;
    state.counters["allocs/step"] = placed ? allocations * performers / static_cast<double>(placed) : 0.0;
    state.counters["ns/performer"] =
        benchmark::Counter(static_cast<double>(placed) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Moves the drill one count on and re-places every performer there, as playback does.
void PlaybackStep(benchmark::State& state, bool withTable, bool firstPass = false)
{
    const int performers = static_cast<int>(state.range(0));
    Drill& drill = GetDrill(performers);
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    int set = 1;
    int count = 0;
    const auto step = [&] {
        if (++count >= kCounts)
        {
            count = 0;
            set = set % (kSets - 1) + 1;
            if (firstPass)
                drill.table.Clear();
        }
        setList->SetCurrentSetAndCount(set, count);
        PlaceAll(drill, setList->GetCurrentDrillCount(), true, withTable);
    };
    // One step first, so the count below is of steps after a warm-up.
    step();
    const long allocationsBefore = bench::Allocations();
    long long placed = 0;
    for (auto _ : state)
    {
        step();
        placed += performers;
    }
    Report(state, placed, allocationsBefore, performers);
}
void BM_PlaybackStep(benchmark::State& state)
{
    PlaybackStep(state, true);
}
void BM_PlaybackStepWithoutTable(benchmark::State& state)
{
    PlaybackStep(state, false);
}
void BM_PlaybackStepFirstPass(benchmark::State& state)
{
    PlaybackStep(state, true, true);
}
BENCHMARK(BM_PlaybackStep)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaybackStepWithoutTable)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaybackStepFirstPass)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaybackStep)->Arg(1000)->Iterations(20);
BENCHMARK(BM_PlaybackStep)->Arg(1000)->Iterations(40);

// Jumps to another set and count and rebuilds every performer's state there.
void Jump(benchmark::State& state, bool withTable)
{
    const int performers = static_cast<int>(state.range(0));
    Drill& drill = GetDrill(performers);
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    int at = 0;
    const auto jump = [&] {
        at = (at + 17) % ((kSets - 1) * kCounts);
        setList->SetCurrentSetAndCount(at / kCounts + 1, at % kCounts);
        PlaceAll(drill, setList->GetCurrentDrillCount(), false, withTable);
    };
    jump();
    const long allocationsBefore = bench::Allocations();
    long long placed = 0;
    for (auto _ : state)
    {
        jump();
        placed += performers;
    }
    Report(state, placed, allocationsBefore, performers);
}
void BM_Jump(benchmark::State& state)
{
    Jump(state, true);
}
void BM_JumpWithoutTable(benchmark::State& state)
{
    Jump(state, false);
}
BENCHMARK(BM_Jump)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JumpWithoutTable)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Jump)->Arg(1000)->Iterations(20);
BENCHMARK(BM_Jump)->Arg(1000)->Iterations(40);
} // namespace performer_playback_bench
