// A playback step with props: 1,000 performers and 50 standable props, the props placed first and
// every performer then standing on whatever prop is under it (UpdatePropsThenPerformers).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "models/props/Prop.h"

namespace props_bench
{
constexpr int kSets = 10;
constexpr int kCounts = 8;
constexpr int kPerformers = 1000;
constexpr int kProps = 50;

// The set list and the roster are singletons shared by the whole program, so both are emptied
// before they are filled; what an earlier benchmark left would otherwise add to the load.
void BuildDrill()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    setList->ClearSetList();
    for (int s = 0; s < kSets; ++s)
        setList->AddNewSet(kCounts, -1, false, true);
    setList->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->Reset();
    for (int i = 0; i < kProps + kPerformers; ++i)
    {
        // Places run in steps of 0.2 across -16 to 15.8 and -7 to 6.8: i = 1 gives (-14.6, -4.8).
        // The pair of remainders repeats only after 1,120 values of i, more than the 1,050 made,
        // so no two performers start on the same place.
        const float x = static_cast<float>((i * 7) % 160) * 0.2f - 16.0f;
        const float y = static_cast<float>((i * 11) % 70) * 0.2f - 7.0f;
        std::shared_ptr<Performer> performer = roster->CreatePerformer(x, y, wxS("James"));
        // The first 50 of the 1,050 performers made carry the props; the other 1,000 are left
        // without one.
        if (i < kProps)
        {
            auto* platform = new Prop();
            platform->SetSize(VECTOR3(0.4f, 0.3f, 0.1f));
            platform->SetAngle(static_cast<float>(i * 17 % 90));
            performer->SetProp(platform);
        }
    }
}

void BM_UpdatePropsThenPerformers(benchmark::State& state)
{
    BuildDrill();
    // Count 4 of an 8-count set puts the step midway through set 3, not at a set's start.
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(3, 4);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (auto _ : state)
        roster->UpdatePropsThenPerformers();
    state.counters["performers"] = kPerformers;
    state.counters["props"] = kProps;
}
BENCHMARK(BM_UpdatePropsThenPerformers)->Unit(benchmark::kMillisecond);
} // namespace props_bench
