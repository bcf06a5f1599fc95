// The new drill wizard's Apply: the "Band Large (152)" preset (147 performers) and a roster of
// 1,000 entries. Apply must grow no faster than linearly with the performers it creates (compare
// the time per performer of the two cases).
// Run under a display: xvfb-run -a tremolan_bench --benchmark_filter=NewDrillWizard
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "BenchDisplay.h"
#include "drill/FieldGeometry.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerMetadataList.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/Json.h"
#include "frame/wizard/NewDrillWizardSelections.h"
#include "frame/wizard/WizardPerformerSections.h"
#include "view/Gui.h"

namespace newdrillwizard_bench
{
// Gate that both benchmarks pass before they build any selections: without a display it returns
// false before the working directory or the textures are touched.
bool Prepare()
{
    if (!zeq::bench::HaveDisplay())
        return false;
    // The static's initializer runs on the first call that gets this far, so the second benchmark
    // reuses the textures. The working directory changes for the whole process, and must change
    // before the textures are created in case they are read by relative path.
    static bool loaded = [] {
        std::filesystem::current_path(TREMOLAN_CONTENT_DIR);
        Gui::GetInstance()->CreateEquipmentTextures();
        return true;
    }();
    return loaded;
}

// The sections of a preset, dressed in the default uniform.
void AddPreset(NewDrillWizardSelections& selections, const wxString& name)
{
    for (const EnsemblePreset& preset : WizardPerformerSections::MakeEnsemblePresets())
    {
        // Names must match exactly; an unknown name adds no sections and reports nothing.
        if (preset.name != name)
            continue;
        for (const auto& [count, id] : preset.entries)
        {
            PerformerSection* section = selections.AddSection();
            section->equipment = Gui::GetInstance()->GetEquipmentTexture(id);
            section->count = count;
            // The equipment id picks the figure: 1999 still gives "James", 2000 gives "Sally".
            section->modelName = id < 2000 ? "James" : "Sally";
            section->uniformName = "Tremolan";
            section->uniformFile = "Tremolan.uni";
        }
    }
}

// A roster of count musicians playing four instruments in turn.
std::shared_ptr<PerformerMetadataList> Roster(int count)
{
    const char* instruments[] = {"trumpet", "mellophone", "snare", "flute"};
    std::string text = "{\"performers\": [";
    // The comma goes before each entry but the first, which keeps the array valid JSON, even when
    // count is 0. Entry 5 becomes P5 with tag T5 and, as 5 % 4 is 1, a mellophone; 1,000 entries
    // give 250 of each instrument.
    for (int i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + "{\"type\": \"musician\", \"name\": \"P" + std::to_string(i) +
                "\", \"tag\": \"T" + std::to_string(i) + "\", \"instrument\": \"" + instruments[i % 4] + "\"}";
    text += "]}";
    zeq::json::Document doc;
    doc.Parse(text.c_str());
    auto roster = std::make_shared<PerformerMetadataList>();
    roster->ParseRapid(doc);
    return roster;
}

// Applies the same selections again in each iteration, so the drill and roster singletons have to
// be put back to their starting state first.
void Run(benchmark::State& state, NewDrillWizardSelections& selections)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (auto _ : state)
    {
        // The reset runs with the timers paused, which leaves Apply as the timed work. The new set
        // must exist before it is made current.
        state.PauseTiming();
        sets->ClearSetList();
        sets->AddNewSet(8, -1, false, true);
        sets->SetCurrentSetAndCount(1, 0);
        roster->Reset();
        sets->GetFieldGeometry().SetBullPen(nullptr);
        state.ResumeTiming();
        selections.Apply();
    }
    // Read after the loop, so this is the roster left by the last Apply, not a sum over the
    // iterations.
    state.counters["performers"] = static_cast<double>(roster->GetPerformerCount());
    // A rate divides by elapsed time and kInvert flips it, giving seconds per performer: 10
    // iterations of 147 performers in 2.94 s show as 0.002.
    state.counters["per_performer"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * roster->GetPerformerCount(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NewDrillWizardApplyBandLarge(benchmark::State& state)
{
    if (!Prepare())
    {
        // SkipWithError doesn't leave the function, hence the return.
        state.SkipWithError("no display");
        return;
    }
    NewDrillWizardSelections selections;
    AddPreset(selections, "Band Large (152)");
    Run(state, selections);
}
BENCHMARK(BM_NewDrillWizardApplyBandLarge)->Unit(benchmark::kMillisecond);

void BM_NewDrillWizardApplyRoster1000(benchmark::State& state)
{
    if (!Prepare())
    {
        state.SkipWithError("no display");
        return;
    }
    NewDrillWizardSelections selections;
    // The ensemble must be set before the loop below reads its sections back.
    selections.SetEnsemble(Roster(1000));
    for (const auto& [instrument, entries] : selections.GetEnsemble()->GetSections(true))
    {
        PerformerSection* section = selections.AddSection();
        section->equipment = Gui::GetInstance()->GetEquipmentTextureByName(instrument);
        // Taking the count from the entries keeps each section the same size as its part of the
        // roster.
        section->count = static_cast<int>(entries.size());
        section->modelName = "James";
        section->uniformName = "Tremolan";
        section->uniformFile = "Tremolan.uni";
        section->roster = PerformerSection::Roster::Musicians;
    }
    Run(state, selections);
}
BENCHMARK(BM_NewDrillWizardApplyRoster1000)->Unit(benchmark::kMillisecond);
} // namespace newdrillwizard_bench
