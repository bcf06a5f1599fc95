// The drill tools' work that must keep up with the user: one drag step of the rotate-path tool's
// handle recomputes every pending arc (300 performers), and the canvas-usage overlay is drawn anew
// in every frame (set 100 of 100, 200 performers, through the GL recorder); each within 16 ms.

#include <cmath>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "forms/WidgetRotate.h"
#include "platform/GlRecorder.h"
#include "tools/show/ToolCanvasUsageMapping.h"
#include "tools/show/ToolRotatePath.h"
#include "undo/UndoSingleton.h"

namespace drilltools_bench
{
// Sets of 8 counts and a roster of n performers in rows of 20, each a little further on in every
// set; the group holds every performer.
std::unique_ptr<PerformerGroup> BuildDrill(int sets, int n)
{
    DrillSetListSingleton* dls = GetDLS();
    dls->ClearSetList();
    for (int i = 0; i < sets; ++i)
        dls->AddNewSet(8, -1, false, true);
    dls->SetCurrentSetAndCount(1, 0);
    // Emptied, never destroyed: the field views of other benchmarks in the program hold the roster.
    GetPLS()->Reset();
    auto group = std::make_unique<PerformerGroup>(std::string(), false);
    for (int i = 0; i < n; ++i)
    {
        const float x = static_cast<float>(i % 20);
        const float y = static_cast<float>(i / 20);
        auto p = GetPLS()->CreatePerformer(x, y, "James");
        for (int set = 2; set <= sets; ++set)
            p->SetPositionFromVector(VECTOR3(x + static_cast<float>(set % 3), y + static_cast<float>(set % 5), 0), set, 0);
        group->AddMember(p);
    }
    return group;
}

void TearDown()
{
    UndoSingleton::Instance()->ClearAll();
    GetPLS()->Reset();
    GetDLS()->ClearSetList();
    Form::SetSnapFunction(nullptr);
}

void BM_RotatePathDragStepOf300(benchmark::State& state)
{
    Form::SetSnapFunction([](const VECTOR3& p) { return p; });
    std::unique_ptr<PerformerGroup> group = BuildDrill(3, 300);
    GetDLS()->SetCurrentSetAndCount(2, 0);
    {
        ToolRotatePath tool;
        tool.BeginRotation(group.get());
        const int names[1] = {WidgetRotate::kHandleTurn};
        tool.ProcessHits(1, names);
        float step = 0.0f;
        for (auto _ : state)
        {
            step += 0.1f;
            tool.OnMouseMotion(VECTOR3(10.0f + std::cos(step) * 5.0f, 7.0f + std::sin(step) * 5.0f, 0.0f));
        }
    }
    TearDown();
}
BENCHMARK(BM_RotatePathDragStepOf300)->Unit(benchmark::kMillisecond);

void BM_CanvasUsageOverlayAtSet100Of200(benchmark::State& state)
{
    std::unique_ptr<PerformerGroup> group = BuildDrill(100, 200);
    GetDLS()->SetCurrentSetAndCount(100, 0);
    {
        ToolCanvasUsageMapping tool;
        GlRecorder recorder;
        for (auto _ : state)
        {
            recorder.Reset();
            tool.Draw(GlCalls::kRenderMode);
        }
    }
    TearDown();
}
BENCHMARK(BM_CanvasUsageOverlayAtSet100Of200)->Unit(benchmark::kMillisecond);
} // namespace drilltools_bench
