// Opening and saving a .drlx drill of 1,000 performers over 100 sets against RapidJSON on the same
// JSON: loading (the archive read, the parse on the worker thread and the import into the model)
// within 2x of RapidJSON parsing the text from memory; saving (the document built, written to the
// temporary file and deflated into the archive) within 2x of RapidJSON writing the text plus
// deflating its bytes:
//   xvfb-run -a build/bench/tremolan_bench --benchmark_filter=BM_Drlx
// The roster's label font is made as it is read, which needs a display.
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchDisplay.h"
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include "document/DrillDocument.h"
#include "document/DrlxReader.h"
#include "document/DrlxWriter.h"
#include "document/ThreadJsonParseRapid.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/Folders.h"
#include "platform/ScriptedPromptService.h"
#include "undo/UndoSingleton.h"

namespace drlx_bench
{
constexpr int kSets = 100;
constexpr int kCounts = 8;
constexpr int kPerformers = 1000;

using zeq::bench::HaveDisplay;

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "tremolan-drlx-bench";
        std::filesystem::create_directories(path);
        zeq::folders::SetBaseFolder(wxString::FromUTF8(path.string()));
        return path;
    }();
    return folder;
}

void BuildDrill()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    setList->ClearSetList();
    for (int s = 0; s < kSets; ++s)
        setList->AddNewSet(kCounts, -1, false, true);
    setList->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton::DestroyInstance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (int i = 0; i < kPerformers; ++i)
    {
        auto performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
        for (int s = 1; s <= kSets; ++s)
        {
            const float x = static_cast<float>((i * 7 + s * 13) % 100) * 0.1f - 5.0f;
            const float y = static_cast<float>((i * 11 + s * 5) % 60) * 0.1f - 3.0f;
            performer->SetPositionFromVector(VECTOR3(x, y, 0.0f), s, 0);
        }
        for (int s = 1; s <= kSets; s += 5)
            performer->AddCountEvent(s, (i + s) % kCounts, new CEAngleUpperBody(static_cast<float>(s * 10 % 360), 0, 0.0f));
    }
}

// The drill written once as .drlx, and its production JSON as text.
struct Saved
{
    std::string drlxPath;
    std::string json;
};

const Saved& SavedDrill(DrillDocument& document)
{
    static const Saved saved = [&document] {
        BuildDrill();
        Saved s;
        s.drlxPath = (Folder() / "bench.drlx").string();
        ScriptedPromptService prompts;
        DrlxWriter(document).Save(wxString::FromUTF8(s.drlxPath));
        rapidjson::Document json;
        DrlxWriter::BuildDrillJson(document, json, wxString::FromUTF8(s.drlxPath));
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        json.Accept(writer);
        s.json.assign(buffer.GetString(), buffer.GetSize());
        return s;
    }();
    return saved;
}

DrillDocument& Document()
{
    static DrillDocument document;
    return document;
}

void BM_DrlxLoad(benchmark::State& state)
{
    if (!HaveDisplay())
        return state.SkipWithError("the roster's font needs a display: run under xvfb-run");
    Folder();
    const Saved& saved = SavedDrill(Document());
    for (auto _ : state)
    {
        ScriptedPromptService prompts;
        DrlxReader(Document()).Load(wxString::FromUTF8(saved.drlxPath));
        if (PerformerListSingleton::Instance()->GetPerformerCount() != kPerformers)
            state.SkipWithError("the drill did not load");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saved.json.size()));
}

void BM_DrlxRapidJsonParse(benchmark::State& state)
{
    if (!HaveDisplay())
        return state.SkipWithError("the roster's font needs a display: run under xvfb-run");
    const Saved& saved = SavedDrill(Document());
    for (auto _ : state)
    {
        rapidjson::Document json;
        json.Parse(saved.json.c_str(), saved.json.size());
        benchmark::DoNotOptimize(json.HasParseError());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saved.json.size()));
}

// The program's own parse (the worker's handler and input adapter) of the same text.
void BM_DrlxHandlerParse(benchmark::State& state)
{
    if (!HaveDisplay())
        return state.SkipWithError("the roster's font needs a display: run under xvfb-run");
    const Saved& saved = SavedDrill(Document());
    for (auto _ : state)
    {
        wxMemoryInputStream in(saved.json.data(), saved.json.size());
        rapidjson::Document json;
        int failed = 0;
        ThreadJsonParseRapid::Parse(in, json, nullptr, failed);
        benchmark::DoNotOptimize(failed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saved.json.size()));
}

void BM_DrlxSave(benchmark::State& state)
{
    if (!HaveDisplay())
        return state.SkipWithError("the roster's font needs a display: run under xvfb-run");
    const Saved& saved = SavedDrill(Document());
    const wxString target = wxString::FromUTF8((Folder() / "bench-save.drlx").string());
    for (auto _ : state)
    {
        ScriptedPromptService prompts;
        benchmark::DoNotOptimize(DrlxWriter(Document()).Save(target));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saved.json.size()));
}

// RapidJSON writing the same document to memory, then the bytes deflated as a zip entry is.
void BM_DrlxRapidJsonWriteAndDeflate(benchmark::State& state)
{
    if (!HaveDisplay())
        return state.SkipWithError("the roster's font needs a display: run under xvfb-run");
    const Saved& saved = SavedDrill(Document());
    rapidjson::Document json;
    json.Parse(saved.json.c_str(), saved.json.size());
    for (auto _ : state)
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        json.Accept(writer);
        wxMemoryOutputStream memory;
        {
            wxZlibOutputStream deflate(memory, -1, wxZLIB_NO_HEADER);
            deflate.Write(buffer.GetString(), buffer.GetSize());
            deflate.Close();
        }
        benchmark::DoNotOptimize(memory.GetLength());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saved.json.size()));
}

// The parse runs on its worker thread: the CPU time is the whole process's.
BENCHMARK(BM_DrlxLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DrlxRapidJsonParse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrlxHandlerParse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrlxSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrlxRapidJsonWriteAndDeflate)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace drlx_bench
