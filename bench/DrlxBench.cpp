// Opening and saving a .drlx drill of 1,000 performers over 100 sets against RapidJSON on the same
// JSON:
// - loading (the archive read, the parse on the worker thread and the import into the model)
//   against its warm floor, BM_DrlxInflateAndParse: the drill's entry inflated from the same file
//   and parsed by RapidJSON into memory kept from the run before;
// - saving (the JSON written into the archive's deflater) against RapidJSON writing the text plus
//   deflating its bytes;
// - the same two pairs in a fresh process (BM_DrlxFresh/...): each run starts this program again
//   as a child that does one load (or one save right after a load) and reports the time of just
//   that, so the first load and the first save after opening are measured, with cold heap and
//   page faults, against floors measured in fresh processes the same way.
//   xvfb-run -a build/bench/tremolan_bench --benchmark_filter=BM_Drlx
// The roster's label font is made as it is read, which needs a display.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchDisplay.h"
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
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

// The drill's entry of a .drlx file inflated into text (whose capacity is kept).
void InflateDrillEntry(const std::string& path, std::string& text)
{
    wxFFileInputStream file(wxString::FromUTF8(path));
    wxZipInputStream zip(file);
    text.clear();
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()})
    {
        if (entry->GetName() == "manifest.json")
            continue;
        char block[65536];
        while (zip.Read(block, sizeof block).LastRead() > 0)
            text.append(block, zip.LastRead());
        break;
    }
}

std::string InflateDrillEntry(const std::string& path)
{
    std::string text;
    InflateDrillEntry(path, text);
    return text;
}

// The load's warm floor: the same file's entry inflated and parsed by RapidJSON, into memory kept
// from the iteration before (the text's buffer and the block the values are built in), as later
// loads in a process build their values on pages kept from the load before.
void BM_DrlxInflateAndParse(benchmark::State& state)
{
    if (!HaveDisplay())
        return state.SkipWithError("the roster's font needs a display: run under xvfb-run");
    const Saved& saved = SavedDrill(Document());
    std::string text;
    std::vector<char> block(saved.json.size() * 3);
    for (auto _ : state)
    {
        InflateDrillEntry(saved.drlxPath, text);
        rapidjson::MemoryPoolAllocator<> pool(block.data(), block.size());
        rapidjson::Document json(&pool);
        json.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(json.HasParseError());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * saved.json.size()));
}

// ---- Fresh processes ----
// The parent starts this program again with TREMOLAN_DRLX_CHILD naming what to do and
// TREMOLAN_DRLX_FILE the drill; the child runs BM_DrlxChild once, writes the seconds of the timed
// part to TREMOLAN_DRLX_RESULT and ends at once.
enum class ChildTask
{
    kLoad,      // DrlxReader::Load
    kParse,     // the entry inflated and parsed (the load's floor)
    kSave,      // a load, then the timed DrlxWriter::Save
    kWrite,     // the entry parsed, then the timed RapidJSON write and deflate (the save's floor)
};

const char* TaskName(ChildTask task)
{
    switch (task)
    {
    case ChildTask::kLoad: return "load";
    case ChildTask::kParse: return "parse";
    case ChildTask::kSave: return "save";
    case ChildTask::kWrite: return "write";
    }
    return "";
}

double WriteAndDeflate(const rapidjson::Document& json)
{
    const auto start = std::chrono::steady_clock::now();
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
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DrlxChild(benchmark::State& state)
{
    const char* task = std::getenv("TREMOLAN_DRLX_CHILD");
    const char* file = std::getenv("TREMOLAN_DRLX_FILE");
    const char* result = std::getenv("TREMOLAN_DRLX_RESULT");
    if (!task || !file || !result)
        return state.SkipWithError("run by BM_DrlxFresh in a child process only");
    if (!HaveDisplay())
        return state.SkipWithError("the roster's font needs a display: run under xvfb-run");
    const std::string name = task;
    double seconds = -1.0;
    for (auto _ : state)
    {
        ScriptedPromptService prompts;
        if (name == "load" || name == "save")
        {
            const auto start = std::chrono::steady_clock::now();
            DrlxReader(Document()).Load(wxString::FromUTF8(file));
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (PerformerListSingleton::Instance()->GetPerformerCount() != kPerformers)
                seconds = -1.0;
            else if (name == "save")
            {
                const wxString target = wxString::FromUTF8((Folder() / "bench-fresh-save.drlx").string());
                const auto saveStart = std::chrono::steady_clock::now();
                if (!DrlxWriter(Document()).Save(target))
                    seconds = -1.0;
                else
                    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - saveStart).count();
            }
        }
        else
        {
            const auto start = std::chrono::steady_clock::now();
            const std::string text = InflateDrillEntry(file);
            rapidjson::Document json;
            json.Parse(text.c_str(), text.size());
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (json.HasParseError())
                seconds = -1.0;
            else if (name == "write")
                seconds = WriteAndDeflate(json);
        }
    }
    if (FILE* out = std::fopen(result, "w"))
    {
        std::fprintf(out, "%.9f\n", seconds);
        std::fclose(out);
    }
    // Nothing after the timed part belongs to the measure: the process ends here.
    std::fflush(nullptr);
    _exit(0);
}
BENCHMARK(BM_DrlxChild)->Iterations(1);

// Runs the child for the task once; the seconds it reports, or a negative value on failure.
double RunChild(ChildTask task, const std::string& drlxPath)
{
    const std::string result = (Folder() / "bench-child-result.txt").string();
    std::filesystem::remove(result);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--benchmark_filter=^BM_DrlxChild/";
    char* argv[] = {const_cast<char*>(self.c_str()), filter.data(), nullptr};
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e)
        variables.emplace_back(*e);
    variables.push_back(std::string("TREMOLAN_DRLX_CHILD=") + TaskName(task));
    variables.push_back("TREMOLAN_DRLX_FILE=" + drlxPath);
    variables.push_back("TREMOLAN_DRLX_RESULT=" + result);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(result);
    double seconds = -1.0;
    if (!(in >> seconds))
        return -1.0;
    return seconds;
}

void BM_DrlxFresh(benchmark::State& state, ChildTask task)
{
    if (!HaveDisplay())
        return state.SkipWithError("the roster's font needs a display: run under xvfb-run");
    const Saved& saved = SavedDrill(Document());
    for (auto _ : state)
    {
        const double seconds = RunChild(task, saved.drlxPath);
        if (seconds < 0.0)
            return state.SkipWithError("the child process failed");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK_CAPTURE(BM_DrlxFresh, load, ChildTask::kLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_DrlxFresh, inflate_parse_floor, ChildTask::kParse)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_DrlxFresh, save_after_load, ChildTask::kSave)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_DrlxFresh, write_deflate_floor, ChildTask::kWrite)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The parse runs on its worker thread: the CPU time is the whole process's.
BENCHMARK(BM_DrlxLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DrlxInflateAndParse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrlxRapidJsonParse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrlxHandlerParse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrlxSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrlxRapidJsonWriteAndDeflate)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace drlx_bench
