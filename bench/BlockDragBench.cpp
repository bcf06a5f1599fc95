// One drag step of the block tool while a field-sized block is drawn at a 1-pace interval (about
// 13,600 dots): the outline's far corner moves and the grid is filled again. It must fit a 16 ms
// frame.

#include <benchmark/benchmark.h>

#include "drill/DrillSetListSingleton.h"
#include "forms/FormBlock.h"
#include "tools/forms/ToolFormBlock.h"
#include "undo/UndoSingleton.h"

namespace blockdrag_bench
{
void BM_BlockToolDragStepOnAFieldSizedBlock(benchmark::State& state)
{
    DrillSetListSingleton* dls = GetDLS();
    dls->ClearSetList();
    dls->AddNewSet(8, -1, false, true);
    dls->SetCurrentSetAndCount(1, 0);
    {
        ToolFormBlock tool;
        tool.StartNewForm();
        auto* block = dynamic_cast<FormBlock*>(tool.GetCurrentForm().get());
        block->SetIntervals(1.0f, 1.0f);
        const float pace = Form::kPace;
        tool.LeftMouseDown(VECTOR3(-80 * pace, -42 * pace, 0.0f));
        // 160 columns of 85 dots, and one row fewer on every other step.
        const VECTOR3 corners[2] = {VECTOR3(79 * pace, 42 * pace, 0.0f), VECTOR3(79 * pace, 41 * pace, 0.0f)};
        int step = 0;
        for (auto _ : state)
        {
            tool.OnMouseMotion(corners[step++ & 1]);
            benchmark::DoNotOptimize(block->GetDotCount());
        }
        tool.OnMouseMotion(corners[0]);
        state.counters["dots"] = static_cast<double>(block->GetDotCount());
        tool.OnMouseUp(corners[0]);
    }
    UndoSingleton::Instance()->ClearAll();
    dls->ClearSetList();
}
} // namespace blockdrag_bench

BENCHMARK(blockdrag_bench::BM_BlockToolDragStepOnAFieldSizedBlock)->Unit(benchmark::kMillisecond);
