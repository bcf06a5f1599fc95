// The path tools' work that must keep up with the user: follow-the-leader applies its chain on
// every drag motion (100 members, a 10-node path) and the cascade panel rebuilds its orders and
// groups on every refresh (300 selected performers, by distance), each within a 16 ms frame; and
// "Smooth Paths" for 200 performers over 10 sets.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "drill/DrillLocation.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "tools/paths/ToolCascade.h"
#include "tools/paths/ToolFollowLeader.h"
#include "tools/paths/ToolPPanel.h"
#include "undo/UndoSingleton.h"

namespace pathtools_bench
{
// Sets of 16 counts and a roster of n performers in rows of 20, each a little further on in every
// set; the location is set 2; the group holds every performer.
std::unique_ptr<PerformerGroup> BuildDrill(int sets, int n)
{
    DrillSetListSingleton* dls = GetDLS();
    dls->ClearSetList();
    for (int i = 0; i < sets; ++i)
        dls->AddNewSet(16, -1, false, true);
    dls->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton::DestroyInstance();
    auto group = std::make_unique<PerformerGroup>(std::string(), false);
    for (int i = 0; i < n; ++i)
    {
        const float x = static_cast<float>(i % 20);
        const float y = static_cast<float>(i / 20);
        auto p = GetPLS()->CreatePerformer(x, y, "James");
        for (int set = 2; set <= sets; ++set)
            p->SetPositionFromVector(VECTOR3(x + static_cast<float>(set * (i % 3)), y + static_cast<float>(set), 0), set, 0);
        group->AddMember(p);
    }
    dls->SetCurrentSetAndCount(2, 0);
    return group;
}

void TearDown()
{
    UndoSingleton::Instance()->ClearAll();
    PerformerListSingleton::DestroyInstance();
    GetDLS()->ClearSetList();
    Form::SetSnapFunction(nullptr);
}

void BM_FollowLeaderSetPathToPerformers(benchmark::State& state)
{
    Form::SetSnapFunction([](const VECTOR3& p) { return p; });
    std::unique_ptr<PerformerGroup> group = BuildDrill(3, 100);
    {
        ToolFollowLeader tool;
        tool.CreateNewPath(group.get());
        for (int node = 1; node < 10; ++node)
            tool.LeftMouseDown(VECTOR3(19.0f + 3.0f * static_cast<float>(node), static_cast<float>(node % 2) * 4.0f, 0));
        for (auto _ : state)
            tool.SetPathToPerformers();
    }
    TearDown();
}

void BM_CascadeRefreshOf300ByDistance(benchmark::State& state)
{
    std::unique_ptr<PerformerGroup> group = BuildDrill(3, 300);
    ToolCascade tool;
    tool.SetArrivalEnabled(true);
    tool.SetArrivalOrder(ToolCascade::kArriveByDistance);
    tool.SetDepartureOrder(ToolCascade::kDepartByDistance);
    for (auto _ : state)
    {
        // What the panel's refresh asks of the tool with performers selected.
        tool.BuildDepartureOrder(group.get(), 2, 0);
        tool.SetLastChangedId(ToolCascade::kChangedSelection);
        tool.RecalculateGroups(300, 16);
        tool.BuildArrivalOrder(group.get(), 2, 0);
        benchmark::DoNotOptimize(tool.GetArrivalPerformers().data());
    }
    TearDown();
}

void BM_SmoothPathsOf200OverTenSets(benchmark::State& state)
{
    std::unique_ptr<PerformerGroup> group = BuildDrill(11, 200);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ToolPPanel::SmoothPaths(group.get(), DrillLocation(1, 0, 0), DrillLocation(11, 0, 0)));
        state.PauseTiming();
        UndoSingleton::Instance()->ClearAll();
        state.ResumeTiming();
    }
    TearDown();
}
} // namespace pathtools_bench

BENCHMARK(pathtools_bench::BM_FollowLeaderSetPathToPerformers)->Unit(benchmark::kMillisecond);
BENCHMARK(pathtools_bench::BM_CascadeRefreshOf300ByDistance)->Unit(benchmark::kMillisecond);
BENCHMARK(pathtools_bench::BM_SmoothPathsOf200OverTenSets)->Unit(benchmark::kMillisecond);
