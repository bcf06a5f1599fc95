// One frame of figure work for 1,000 performers without GL: each figure is made current, its
// mixers advanced and both halves skinned into the shared buffers, as the drawing pass does before
// it hands the vertices to OpenGL. The figures wear the default uniform; every fourth is a guard
// figure carrying the default flag, the others musicians with their trumpet. The "allocations"
// counter must stay at 0 per frame; "vertices" counts the vertices skinned in a frame. Figures in
// the same pose share their skin (FigureSkinCache); FigureFrameUnshared skins every figure, as the
// frame did before the sharing.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchUserFolders.h"
#include "content/ContentFolder.h"
#include "models/FigureSkinCache.h"
#include "models/Flag.h"
#include "models/FlagSingleton.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/ModelSet.h"
#include "view/EquipmentCatalogue.h"
#include "view/EquipmentTexture.h"

namespace
{
constexpr int kPerformers = 1000;

void FigureFrame(benchmark::State& state, bool shareSkins)
{
    bench::UseBenchUserFolders();
    const zeq::test::ContentFolder content;
    {
        EquipmentCatalogue catalogue;
        catalogue.Read("bitmaps/Equipment/Equipment.cfg");
        ModelControl control;
        control.SetSkinSharing(shareSkins);
        control.SetEquipmentLookup(
            [&catalogue](const wxString& name, wxString& textureName, wxString& materialPath)
            {
                const EquipmentTexture* texture = catalogue.GetByName(name);
                if (texture == nullptr)
                    return false;
                textureName = texture->GetName();
                materialPath = texture->GetMaterialPath();
                return true;
            });
        const Flag* flag = FlagSingleton::GetInstance() ? FlagSingleton::GetInstance()->GetDefaultFlag() : nullptr;
        if (flag == nullptr)
        {
            state.SkipWithError("no default flag");
            return;
        }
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
            ModelGroup* group = control.GetCurrentModelGroup();
            group->SetUniformByName(instance, "Tremolan");
            if (group->GetModelSet(instance)->uniformId < 0)
            {
                state.SkipWithError("the default uniform did not load");
                return;
            }
            if (model == "Sally")
            {
                control.SetEquipment("Flag");
                control.SetEquipmentTextureByName(model, flag->GetName());
            }
            control.SetMotionBlend(1610 + i % 3, 0.5f, 0.25f, 0.0f);
        }
        auto frame = [&]
        {
            int vertices = 0;
            control.GetSkinCache().NextFrame();
            for (const auto& [model, instance] : figures)
            {
                control.SetCurrentModel(model, instance);
                control.UpdateCurrentModel(1.0 / 60.0, ModelGroup::kBothHalves);
                ModelSet* set = control.GetCurrentModelSet();
                FigureSkinCache* skins = control.GetCurrentModelGroup()->GetSkinCache();
                vertices += set->upper->Skin(skins) + set->lower->Skin(skins);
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
}
} // namespace

void FigureFrameShared(benchmark::State& state)
{
    FigureFrame(state, true);
}

void FigureFrameUnshared(benchmark::State& state)
{
    FigureFrame(state, false);
}

BENCHMARK(FigureFrameShared)->Name("FigureFrame")->Unit(benchmark::kMillisecond);
BENCHMARK(FigureFrameUnshared)->Unit(benchmark::kMillisecond);
