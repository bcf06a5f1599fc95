// Placing a performer at a fraction of its set is the innermost step of playback: one update
// evaluates every performer's motion control. Each control here mixes the motion kinds a drill holds
// (a straight move, a curved move, a rotation and a hold). The benchmark also counts the heap
// allocations made while evaluating, which must stay at zero once the controls are built.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "ensemble/MOBezier.h"
#include "ensemble/MORotate.h"
#include "ensemble/MotionControl.h"

// Heap allocations are counted at malloc, beneath whichever operator new the benchmark program
// uses, so this file does not replace the global operators.
namespace motion_bench
{
std::atomic<long> allocations{0};
} // namespace motion_bench

extern "C" void* __libc_malloc(std::size_t size);

extern "C" void* malloc(std::size_t size)
{
    motion_bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

namespace motion_bench
{
std::unique_ptr<MotionControl> MixedControl(int performer)
{
    const float x = static_cast<float>(performer % 20);
    const float y = static_cast<float>(performer / 20);
    auto control = std::make_unique<MotionControl>();
    MotionControl::MotionList list;

    auto straight = std::make_shared<MOBezier>();
    straight->SetStartPoint(VECTOR3(x, y, 0));
    straight->SetEndPoint(VECTOR3(x + 2, y, 0));
    straight->SetCounts(4);
    list.push_back(straight);

    auto curved = std::make_shared<MOBezier>();
    curved->SetStartPoint(VECTOR3(x + 2, y, 0));
    curved->SetEndPoint(VECTOR3(x + 4, y + 1, 0));
    curved->GetBezier()->AddNode(VECTOR3(x + 6, y + 3, 0));
    curved->GetBezier()->SetAllSegmentTypes(3);
    curved->SetCounts(4);
    curved->SetSubset(1);
    list.push_back(curved);

    auto rotate = std::make_shared<MORotate>();
    rotate->SetAngle(120.0f);
    rotate->SetStartPoint(VECTOR3(x + 6, y + 3, 0));
    rotate->SetCenters(VECTOR3(x + 5, y + 3, 0), VECTOR3(x + 5, y + 4, 0));
    rotate->SetCounts(6);
    rotate->SetSubset(2);
    list.push_back(rotate);

    VECTOR3 end;
    rotate->GetPointAt(end, 1.0f);
    auto hold = std::make_shared<MOBezier>();
    hold->SetStartPoint(end);
    hold->SetEndPoint(end);
    hold->SetCounts(2);
    hold->SetSubset(2);
    hold->SetSubhold(true);
    list.push_back(hold);

    control->SetMotionObjects(list);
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
        const long probe = allocations.load();
        benchmark::DoNotOptimize(std::make_unique<VECTOR3>().get());
        if (allocations.load() == probe)
        {
            state.SkipWithError("allocations cannot be counted here");
            return;
        }
    }
    const long before = allocations.load();
    for (auto _ : state)
    {
        percent = std::fmod(percent + 0.0137f, 1.0f);
        for (int i = 0; i < performers; ++i)
        {
            controls[static_cast<std::size_t>(i)]->GetPointAtPercent(point, percent);
            benchmark::DoNotOptimize(point);
        }
    }
    const long made = allocations.load() - before;
    state.counters["allocations"] = static_cast<double>(made);
    state.counters["evaluations"] = benchmark::Counter(static_cast<double>(state.iterations()) * performers,
                                                       benchmark::Counter::kIsRate);
    if (made != 0)
        state.SkipWithError("evaluation allocated memory");
}
BENCHMARK(BM_MotionPointAtPercent)->Arg(1)->Arg(200);
} // namespace motion_bench
