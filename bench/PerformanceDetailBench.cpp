// The performance detail tool over 500 selected performers in a drill of 50 sets of 8 counts: one
// step of the rotate handle's drag (every selected performer's upper-body event written again, the
// panel refreshed) and one refresh of the panel. Each must fit a 16 ms frame. Run under xvfb-run:
// the panel needs a display.
#include <filesystem>

#include <benchmark/benchmark.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include "BenchDisplay.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "tools/performers/ToolPDPanel.h"
#include "tools/performers/ToolPerformanceDetail.h"
#include "undo/UndoSingleton.h"
#include "view/Gui.h"

namespace performancedetail_bench
{
constexpr int kSets = 50;
constexpr int kCounts = 8;
constexpr int kPerformers = 500;

void BuildDrill()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    setList->ClearSetList();
    for (int s = 0; s < kSets; ++s)
        setList->AddNewSet(kCounts, -1, false, true);
    setList->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton::DestroyInstance();
    PerformerListSingleton* roster = GetPLS();
    for (int i = 0; i < kPerformers; ++i)
    {
        auto performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
        for (int s = 1; s <= kSets; ++s)
            performer->SetPositionFromVector(VECTOR3(static_cast<float>((i * 7 + s) % 100) * 0.1f, 0.0f, 0.0f), s, 0);
        roster->AddToSelection(performer->GetName(), false);
    }
    setList->SetCurrentSetAndCount(25, 4);
}

// The tool with its panel in a window of its own; runs the body, then takes everything down.
template <class Body> void WithTool(benchmark::State& state, Body body)
{
    if (!zeq::bench::HaveDisplay())
    {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(TREMOLAN_CONTENT_DIR);
    BuildDrill();
    // The equipment catalogue, as the field view reads it at start.
    Gui::GetInstance()->CreateEquipmentTextures();
    auto* window = new wxFrame(nullptr, wxID_ANY, "bench");
    {
        ToolPerformanceDetail tool;
        auto* panel = dynamic_cast<ToolPDPanel*>(tool.CreateToolPanel(window));
        body(tool, *panel);
        panel->Destroy();
    }
    window->Destroy();
    UndoSingleton::Instance()->ClearAll();
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::Instance()->ClearSetList();
    Gui::DestroyInstance();
    std::filesystem::current_path(previous);
}

void BM_PerformanceDetailDragStep(benchmark::State& state)
{
    WithTool(state,
             [&](ToolPerformanceDetail& tool, ToolPDPanel&)
             {
                 const VECTOR3 points[2] = {VECTOR3(1.0f, 0.5f, 0.0f), VECTOR3(-0.5f, 1.0f, 0.0f)};
                 int step = 0;
                 // The first motion records the drag's step; the timed ones write it again.
                 tool.OnMouseMotion(points[step++ & 1]);
                 for (auto _ : state)
                     tool.OnMouseMotion(points[step++ & 1]);
                 tool.OnMouseUp(points[0]);
             });
}

void BM_PerformanceDetailPanelRefresh(benchmark::State& state)
{
    WithTool(state,
             [&](ToolPerformanceDetail&, ToolPDPanel& panel)
             {
                 for (auto _ : state)
                     panel.UpdateToolDisplay();
                 // What each refresh rebuilt.
                 state.counters["equipment"] = panel.GetControls().equipmentChoice->GetCount();
                 state.counters["actions"] = panel.GetControls().upperList->GetCount() + panel.GetControls().lowerList->GetCount();
             });
}
} // namespace performancedetail_bench

BENCHMARK(performancedetail_bench::BM_PerformanceDetailDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(performancedetail_bench::BM_PerformanceDetailPanelRefresh)->Unit(benchmark::kMillisecond);
