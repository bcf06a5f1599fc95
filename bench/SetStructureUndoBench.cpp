// The set-structure steps of a large drill (1,000 performers, 60 sets of 8 counts) as the Drill and
// Edit menus run them: each step, its undo and its redo, and the heap the history keeps for the step.
// Steps: Delete at set 1, at a middle set and at the last set, Add at count 0 and at a count,
// Prepend, and Insert Subset. Two drills: the plain large drill (one subset and one move a set,
// count events in every other set; second argument 0) and the drill as users make them
// (FormedDrill.h: forms in every subset, three subsets in every third set, holds, turned labels;
// second argument 1).
//   build/bench/tremolan_bench --benchmark_filter=BM_SetStructure
// Counters: ms of the step, of its undo and of its redo (processor time of the thread, the least of
// the iterations), and the heap (MB) the history holds for the step once it is done (kept_MB) and
// once it is undone (kept_undone_MB): the heap in use then less the heap in use once the history is
// cleared. BM_SetStructureFiftySteps makes fifty mixed steps on the plain drill, undoes them all and
// reports the heap they held (MB per step) and whether the saved drill equals the one before them
// (1) or not (0).
#include "platform/Archive.h"

#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/log.h>

#include "BenchUserFolders.h"
#include "FormedDrill.h"
#include "LargeDrill.h"
#include "document/DrillRecord.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/ProductionInfo.h"
#include "drill/SetCommands.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/PerformerListSingleton.h"
#include "support/ArchiveSamples.h"
#include "undo/UndoSingleton.h"

namespace set_structure_undo_bench
{
constexpr int kPerformers = 1000;
constexpr int kSets = 60;

enum DrillKind
{
    kPlainDrill = 0,
    kFormedDrill = 1
};

void BuildDrill(int kind = kPlainDrill)
{
    // Performers made without the content folders warn of the missing drum profile.
    wxLog::SetLogLevel(wxLOG_Error);
    UndoSingleton::Instance()->ClearAll();
    if (kind == kFormedDrill)
    {
        // Forms read the global settings, which live in the user folders.
        bench::UseBenchUserFolders();
        bench::BuildFormedDrill(kPerformers, kSets);
    }
    else
    {
        int i = 0;
        for (const auto& performer : bench::BuildLargeDrill(kPerformers, kSets, 8))
        {
            for (int s = 1; s <= kSets; s += 2)
            {
                performer->AddCountEvent(s, 2, CEAngleUpperBody(static_cast<float>((i + s) % 8) * 45.0f).Clone());
                performer->AddCountEvent(s, 6, CEAngleLowerBody(static_cast<float>((i + s) % 4) * 90.0f).Clone());
            }
            ++i;
        }
    }
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
    UndoSingleton::Instance()->ClearAll();
}

std::string SavedDrill()
{
    ProductionInfo production;
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const DrillRecord record(*setList, *PerformerListSingleton::Instance(), production, setList->GetTimelineModel());
    return zeq::test::WriteObject(record);
}

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// Set 30 has three subsets in the formed drill (they start at counts 0, 2 and 4): the steps
// at a count split its last subset.
struct Step
{
    const char* name;
    int set;
    int count;
    std::function<bool()> run;
};

const std::vector<Step>& Steps()
{
    static const std::vector<Step> steps = {
        {"DeleteSet1", 1, 0, [] { return SetCommands::DeleteSet(); }},
        {"DeleteMiddleSet", 30, 0, [] { return SetCommands::DeleteSet(); }},
        {"DeleteLastSet", kSets, 0, [] { return SetCommands::DeleteSet(); }},
        {"AddAtCount0", 30, 0, [] { return SetCommands::AddSet(); }},
        {"AddAtACount", 30, 6, [] { return SetCommands::AddSet(); }},
        {"Prepend", 30, 0, [] { return SetCommands::PrependSet(); }},
        {"InsertSubset", 30, 6, [] { return SetCommands::InsertSubset(); }},
    };
    return steps;
}

// Processor time of this thread, so that other work on the machine counts less.
double ThreadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Milliseconds(const std::function<void()>& work)
{
    const double start = ThreadMilliseconds();
    work();
    return ThreadMilliseconds() - start;
}

// The least of the runs: what the work itself costs, with the least of other work on the machine.
double Least(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// The heap (MB) the history holds: the heap in use less the heap in use once it is cleared.
double HistoryMegabytes()
{
    const size_t held = HeapInUse();
    UndoSingleton::Instance()->ClearAll();
    return (static_cast<double>(held) - static_cast<double>(HeapInUse())) / 1e6;
}

void BM_SetStructure(benchmark::State& state)
{
    const Step& step = Steps()[static_cast<size_t>(state.range(0))];
    const int kind = static_cast<int>(state.range(1));
    state.SetLabel(std::string(step.name) + (kind == kFormedDrill ? " formed" : " plain"));
    BuildDrill(kind);
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    UndoSingleton* history = UndoSingleton::Instance();
    std::vector<double> stepMs;
    std::vector<double> undoMs;
    std::vector<double> redoMs;
    for (auto _ : state)
    {
        setList->SetCurrentSetAndCount(step.set, step.count);
        bool done = false;
        stepMs.push_back(Milliseconds([&] { done = step.run(); }));
        if (!done)
        {
            state.SkipWithError("the step did nothing");
            return;
        }
        undoMs.push_back(Milliseconds([&] { history->Undo(); }));
        redoMs.push_back(Milliseconds([&] { history->Redo(); }));
        history->Undo();
        history->ClearAll();
    }
    state.counters["step_ms"] = Least(stepMs);
    state.counters["undo_ms"] = Least(undoMs);
    state.counters["redo_ms"] = Least(redoMs);
    // Undone, then done: the history of each, the drill left as the step leaves it.
    setList->SetCurrentSetAndCount(step.set, step.count);
    step.run();
    history->Undo();
    state.counters["kept_undone_MB"] = HistoryMegabytes();
    setList->SetCurrentSetAndCount(step.set, step.count);
    step.run();
    state.counters["kept_MB"] = HistoryMegabytes();
}
BENCHMARK(BM_SetStructure)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 6, 1), {kPlainDrill, kFormedDrill}})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

void BM_SetStructureFiftySteps(benchmark::State& state)
{
    BuildDrill();
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    UndoSingleton* history = UndoSingleton::Instance();
    for (auto _ : state)
    {
        const std::string before = SavedDrill();
        const size_t heapBefore = HeapInUse();
        int made = 0;
        for (int i = 0; made < 50; ++i)
        {
            const Step& step = Steps()[static_cast<size_t>(i % Steps().size())];
            setList->SetCurrentSetAndCount(std::min(step.set, setList->GetNumberOfSets()), step.count);
            if (step.run())
                ++made;
        }
        state.counters["kept_MB_per_step"] = static_cast<double>(HeapInUse() - heapBefore) / 1e6 / made;
        history->UndoAll();
        state.counters["same_drill"] = SavedDrill() == before ? 1 : 0;
        history->ClearAll();
    }
}
BENCHMARK(BM_SetStructureFiftySteps)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace set_structure_undo_bench
