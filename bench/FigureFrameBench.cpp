// One frame of figure work for 1,000 performers without GL: each figure is made current, its
// mixers advanced and both halves skinned into the shared buffers, as the drawing pass does before
// it hands the vertices to OpenGL. The "allocations" counter must stay at 0 per frame.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/ModelSet.h"

namespace
{
constexpr int kPerformers = 1000;

void FigureFrame(benchmark::State& state)
{
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(TREMOLAN_CONTENT_DIR);
    {
        ModelControl control;
        std::vector<std::pair<wxString, int>> figures;
        for (int i = 0; i < kPerformers; ++i)
        {
            const wxString model = i % 4 == 3 ? "Sally" : "James";
            const int instance = control.NewModelInstance(model);
            if (instance < 0)
            {
                state.SkipWithError("the figures did not load");
                return;
            }
            figures.emplace_back(model, instance);
            control.SetMotionBlend(1610 + i % 3, 0.5f, 0.25f, 0.0f);
        }
        auto frame = [&]
        {
            int vertices = 0;
            for (const auto& [model, instance] : figures)
            {
                control.SetCurrentModel(model, instance);
                control.UpdateCurrentModel(1.0 / 60.0, ModelGroup::kBothHalves);
                ModelSet* set = control.GetCurrentModelSet();
                vertices += set->upper->Skin() + set->lower->Skin();
            }
            return vertices;
        };
        frame(); // the shared buffers grow once
        long allocations = 0;
        int vertices = 0;
        for (auto _ : state)
        {
            const long before = bench::Allocations();
            vertices = frame();
            allocations += bench::Allocations() - before;
        }
        state.counters["allocations"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
        state.counters["vertices"] = vertices;
    }
    std::filesystem::current_path(previous);
}
} // namespace

BENCHMARK(FigureFrame)->Unit(benchmark::kMillisecond);
