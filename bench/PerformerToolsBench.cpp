// The performer tools' speed targets. The groups panel refreshes on every motion of a rubber band,
// so one refresh with 1,000 performers in 50 groups must fit a 16 ms frame; an Add of 100
// performers must grow with the roster no faster than linearly (compare the two roster sizes).
// Run under a display: xvfb-run -a tremolan_bench --benchmark_filter=PerformerTools
#include <filesystem>

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include "BenchDisplay.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Groups.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "tools/performers/ToolGRPanel.h"
#include "tools/performers/ToolGroups.h"
#include "tools/performers/ToolNPPanel.h"
#include "undo/UndoSingleton.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace performertools_bench
{
// One set and a roster of count performers playing the catalogue's instruments in turn.
void MakeDrill(int count)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->ClearSetList();
    sets->AddNewSet(8, -1, false, true);
    sets->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // The roster is emptied before it is filled, so repeated calls give exactly count performers
    // instead of adding to the last run's.
    roster->Reset();
    const std::vector<EquipmentTexture*>& catalogue = Gui::GetInstance()->GetEquipmentTextures();
    for (int i = 0; i < count; ++i)
    {
        // Positions form a grid 40 wide: performer 85 stands at x = 5, y = 2.
        auto performer = roster->CreatePerformer(static_cast<float>(i % 40), static_cast<float>(i / 40), "James");
        // An empty catalogue would make the modulo below divide by zero; the performers then keep
        // the instrument they were created with.
        if (!catalogue.empty())
            performer->SetInstrument(catalogue[static_cast<size_t>(i) % catalogue.size()]->GetName());
        performer->SetTag("P" + std::to_string(i));
    }
}

// Returns false without a display, before the static below is reached, so nothing is loaded in
// that case. Otherwise the first call loads the catalogue and later calls reuse the result. The
// working directory stays changed for the rest of the process.
bool Prepare()
{
    if (!zeq::bench::HaveDisplay())
        return false;
    static bool loaded = [] {
        std::filesystem::current_path(TREMOLAN_CONTENT_DIR);
        Gui::GetInstance()->CreateEquipmentTextures();
        return true;
    }();
    return loaded;
}

void BM_PerformerToolsGroupsPanelRefresh(benchmark::State& state)
{
    if (!Prepare())
    {
        state.SkipWithError("no display");
        return;
    }
    MakeDrill(1000);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    const auto& performers = PerformerListSingleton::GetPerformers();
    // Each group takes 20 consecutive performers, so group 7 holds indices 140 to 159. The last
    // index is 49 * 20 + 19 = 999, which needs the full roster of 1000 made above.
    for (int g = 0; g < 50; ++g)
        for (int k = 0; k < 20; ++k)
            roster->GetPerformerGroups().AddPerformerToGroup(performers[static_cast<size_t>(g * 20 + k)],
                                                             "Group " + std::to_string(g));
    // Selecting every fifth performer puts four in each group; in group 7 these are indices 140,
    // 145, 150 and 155.
    for (int i = 0; i < 200; ++i)
        roster->AddToSelection(performers[static_cast<size_t>(i * 5)]->GetName(), false);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    {
        // The inner scope ends the tool's life after its panel is destroyed and before the parent
        // frame is.
        ToolGroups tool;
        auto* panel = dynamic_cast<ToolGRPanel*>(tool.CreateToolPanel(frame));
        tool.SetCurrentGroup("Group 7", true);
        for (auto _ : state)
            panel->UpdateToolDisplay();
        // Read before the roster is reset below, since performers refers to the roster's own list.
        state.counters["performers"] = static_cast<double>(performers.size());
        panel->Destroy();
    }
    frame->Destroy();
    roster->Reset();
}

void BM_PerformerToolsAddHundred(benchmark::State& state)
{
    if (!Prepare())
    {
        state.SkipWithError("no display");
        return;
    }
    EquipmentTexture* entry = Gui::GetInstance()->GetEquipmentTextureByName("snare");
    if (entry == nullptr)
    {
        state.SkipWithError("no catalogue");
        return;
    }
    for (auto _ : state)
    {
        // The drill is rebuilt untimed for each iteration; otherwise the roster would grow with
        // every add and the runs would not measure one size.
        state.PauseTiming();
        MakeDrill(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        benchmark::DoNotOptimize(ToolNPPanel::AddPerformers(entry, 100));
    }
    state.counters["roster"] = static_cast<double>(state.range(0));
    PerformerListSingleton::Instance()->Reset();
    UndoSingleton::Instance()->ClearAll();
}
} // namespace performertools_bench

BENCHMARK(performertools_bench::BM_PerformerToolsGroupsPanelRefresh)->Unit(benchmark::kMillisecond);
// With linear growth, the run at 2000 takes at most about twice as long as the one at 1000.
BENCHMARK(performertools_bench::BM_PerformerToolsAddHundred)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
