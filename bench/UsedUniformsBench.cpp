// The uniforms a roster wears (PerformerListSingleton::GetUsedUniforms), as the uniform editor
// asks when it closes: 1,000 performers by 100 sets of 8 counts, each performer changing uniform
// once a set. The time grows linearly with performers times sets. Headless.
#include <benchmark/benchmark.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CEUniformChange.h"
#include "ensemble/CountControl.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/FigureServices.h"
#include "support/DrillBuilder.h"

namespace useduniforms_bench
{
class KnownUniforms : public FigureServices
{
public:
    wxString GetUniformFileName(const wxString&, const wxString& uniform) override { return uniform + ".uni"; }
};

void UsedUniformsOfARoster(benchmark::State& state)
{
    static KnownUniforms known;
    FigureServices* previous = FigureServices::Install(&known);
    const int performers = static_cast<int>(state.range(0));
    const int sets = static_cast<int>(state.range(1));
    zeq::test::DrillBuilder().Sets(sets).Build();
    // Emptied, never destroyed: the field views of other benchmarks in the program hold the roster.
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->Reset();
    for (int p = 0; p < performers; ++p)
    {
        std::shared_ptr<Performer> performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
        for (int s = 1; s <= sets; ++s)
            performer->GetSetData(s)->GetMotionControl()->GetCountControl().AddEvent(
                (p + s) % 8, new CEUniformChange(s % 2 ? "Red" : "Blue"));
    }
    for (auto _ : state)
    {
        std::unique_ptr<PerformerListSingleton::UniformSet> used(roster->GetUsedUniforms());
        benchmark::DoNotOptimize(used->size());
    }
    state.SetComplexityN(static_cast<int64_t>(performers) * sets);
    roster->Reset();
    DrillSetListSingleton::Instance()->ClearSetList();
    FigureServices::Install(previous);
}
BENCHMARK(UsedUniformsOfARoster)
    ->Args({250, 100})
    ->Args({500, 100})
    ->Args({1000, 100})
    ->Args({1000, 50})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
} // namespace useduniforms_bench
