// Reading large archives with the program's validating archive against the same reader with its
// checks off ("Unchecked": the program's own archive reader keeping only the library's id
// bookkeeping and token reading, as the library's text archive does; not the library's archive
// itself): the same bytes, the same readers. The ratio of the two is the cost of the checks (at
// most 1.10):
//   build/bench/tremolan_bench --benchmark_filter=BM_Read
// The roster is 1,000 performers over 50 sets; the settings file is the one the program writes.
// The roster's label font is made as it is read, which needs a display: run it under xvfb-run.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchDisplay.h"
#include <wx/app.h>
#include <wx/init.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEInstrumentPose.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "platform/Archive.h"
#include "platform/Folders.h"

namespace archive_read_bench
{
constexpr int kSets = 50;
constexpr int kCounts = 8;
constexpr int kPerformers = 1000;

// The program's validating archive with its checks off, reading as the library's text archive does.
class UncheckedIArchive : public zeq::archive::ValidatingIArchive
{
public:
    explicit UncheckedIArchive(std::istream& in)
        : ValidatingIArchive(in, boost::archive::no_header, Unchecked::kLibraryBookkeeping)
    {
    }
};

enum class Reader
{
    kUnchecked,
    kValidating,
};

// An archive positioned after the header, of the kind asked for.
std::unique_ptr<zeq::archive::IArchive> Open(std::istream& in, Reader reader)
{
    if (reader == Reader::kValidating)
        return zeq::archive::OpenForReading(in);
    const auto format = zeq::archive::ReadHeader(in);
    auto archive = std::make_unique<UncheckedIArchive>(in);
    archive->set_library_version(format);
    return archive;
}

using zeq::bench::HaveDisplay;

const std::string& RosterText()
{
    static const std::string text = [] {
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
            for (int s = 1; s <= kSets; s += 3)
            {
                performer->AddCountEvent(s, (i + s) % kCounts,
                                         new CEAngleUpperBody(static_cast<float>(s * 10 % 360), 0, 0.0f));
                performer->AddCountEvent(s, (i + 2 * s) % kCounts, new CEInstrumentPose(CEInstrumentPose::kPosePlaying));
            }
        }
        std::ostringstream out;
        {
            auto ar = zeq::archive::OpenForWriting(out);
            const PerformerListSingleton& written = *roster;
            *ar << written;
        }
        return out.str();
    }();
    return text;
}

// The settings file as the program saves it, written into a folder of the benchmark's own.
const std::string& SettingsText()
{
    static const std::string text = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tremolan-archive-bench";
        std::filesystem::create_directories(folder);
        zeq::folders::SetBaseFolder(wxString::FromUTF8(folder.string()));
        GlobalSettings::DestroyInstance();
        GlobalSettings::Instance()->Save();
        std::ifstream in(std::string(GlobalSettings::GetSettingsFilePath().utf8_string()), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        in.close();
        std::filesystem::remove_all(folder);
        return bytes.str();
    }();
    return text;
}

void BM_ReadRoster(benchmark::State& state, Reader reader)
{
    if (!HaveDisplay())
    {
        state.SkipWithError("the roster's font needs a display: run under xvfb-run");
        return;
    }
    const std::string& text = RosterText();
    for (auto _ : state)
    {
        std::istringstream in(text);
        auto ar = Open(in, reader);
        PerformerListSingleton::Instance()->ResetAndLoad(*ar);
    }
    if (PerformerListSingleton::GetPerformers().size() != kPerformers)
        state.SkipWithError("the roster did not read back");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_ReadRoster, Unchecked, Reader::kUnchecked)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadRoster, Validating, Reader::kValidating)->Unit(benchmark::kMillisecond);

// The same roster read from a file, as the program reads drills.
void BM_ReadRosterFile(benchmark::State& state, Reader reader)
{
    if (!HaveDisplay())
    {
        state.SkipWithError("the roster's font needs a display: run under xvfb-run");
        return;
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "tremolan-archive-bench-roster";
    std::ofstream(path, std::ios::binary) << RosterText();
    for (auto _ : state)
    {
        std::ifstream in(path, std::ios::binary);
        auto ar = Open(in, reader);
        PerformerListSingleton::Instance()->ResetAndLoad(*ar);
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * RosterText().size()));
}
BENCHMARK_CAPTURE(BM_ReadRosterFile, Unchecked, Reader::kUnchecked)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadRosterFile, Validating, Reader::kValidating)->Unit(benchmark::kMillisecond);

void BM_ReadSettings(benchmark::State& state, Reader reader)
{
    const std::string& text = SettingsText();
    if (text.empty())
        state.SkipWithError("the settings file was not written");
    GlobalSettings* settings = GlobalSettings::Instance();
    for (auto _ : state)
    {
        std::istringstream in(text);
        auto ar = Open(in, reader);
        *ar >> *settings;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_ReadSettings, Unchecked, Reader::kUnchecked)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadSettings, Validating, Reader::kValidating)->Unit(benchmark::kMicrosecond);
} // namespace archive_read_bench
