// Placing a performer at a fraction of its set is the innermost step of playback: one update
// evaluates every performer's motion control. Each control here mixes the motion kinds a drill holds
// (a straight move, a curved move, a rotation and a hold), as the playback step benchmark's
// performers do: five runs of the 200-performer case are the floor of a 1,000-performer step. The benchmark also counts the heap
// allocations made while evaluating, which must stay at zero once the controls are built.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "MixedMotion.h"
#include "ensemble/MotionControl.h"

namespace motion_bench
{
std::unique_ptr<MotionControl> MixedControl(int performer)
{
    auto control = std::make_unique<MotionControl>();
    control->SetMotionObjects(bench::MixedMotion(static_cast<float>(performer % 20), static_cast<float>(performer / 20)));
    control->CalculatePercentOfSet(16);
    return control;
}

// One playback update: every performer placed at its fraction of the set.
void BM_MotionPointAtPercent(benchmark::State& state)
{
    const int performers = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<MotionControl>> controls;
    for (int i = 0; i < performers; ++i)
        controls.push_back(MixedControl(i));
    float percent = 0.0f;
    VECTOR3 point;
    {
        const long probe = bench::Allocations();
        benchmark::DoNotOptimize(std::make_unique<VECTOR3>().get());
        if (bench::Allocations() == probe)
        {
            state.SkipWithError("allocations cannot be counted here");
            return;
        }
    }
    const long before = bench::Allocations();
    for (auto _ : state)
    {
        percent = std::fmod(percent + 0.0137f, 1.0f);
        for (int i = 0; i < performers; ++i)
        {
            controls[static_cast<std::size_t>(i)]->GetPointAtPercent(point, percent);
            benchmark::DoNotOptimize(point);
        }
    }
    const long made = bench::Allocations() - before;
    state.counters["allocations"] = static_cast<double>(made);
    state.counters["evaluations"] = benchmark::Counter(static_cast<double>(state.iterations()) * performers,
                                                       benchmark::Counter::kIsRate);
    if (made != 0)
        state.SkipWithError("evaluation allocated memory");
}
BENCHMARK(BM_MotionPointAtPercent)->Arg(1)->Arg(200)->Arg(1000);
} // namespace motion_bench
