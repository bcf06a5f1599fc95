// Exporting and importing a share archive of one production with 100 MiB of music and 200 images
// of 64 KiB, each beside the toolkit's zip streams copying the same files unchecked (no name set,
// no atomic replace, no staging, no entry check, no caps). The checked runs should stay within
// twice the unchecked ones.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "document/ShareArchiveImport.h"
#include "foundation/ZipFiles.h"

namespace sharearchive_bench
{
namespace fs = std::filesystem;

// With the 200 images (12.5 MiB) each run handles 112.5 MiB, one large entry and many small ones.
constexpr std::size_t kMusicBytes = 100u * 1024 * 1024;
constexpr int kImages = 200;
constexpr std::size_t kImageBytes = 64 * 1024;

// Bytes that compress about as music and pictures do (by about half).
std::string Noise(std::size_t size, std::uint32_t& state)
{
    // The state is the caller's and carries on from file to file, so the files differ from each
    // other. It must not start at zero: the shifts and xors would keep it there and every byte
    // would be the same.
    std::string bytes(size, '\0');
    for (char& c : bytes)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Keeps the low four bits and sets 0x40, so only the 16 values 0x40 to 0x4f occur: low
        // bits 0xb give 0x4b. Four random bits in each eight-bit byte are what lets the data
        // shrink to about half.
        c = static_cast<char>((state & 0x0f) | 0x40);
    }
    return bytes;
}

class BenchShow
{
public:
    BenchShow()
    {
        // mkdtemp writes the folder's final name over the X's, so the pattern has to be a string
        // it may change.
        std::string pattern = (fs::temp_directory_path() / "tremolan-bench-share-XXXXXX").string();
        root = fs::path(::mkdtemp(pattern.data()));
        const fs::path source = root / "source";
        fs::create_directories(source / "Music");
        fs::create_directories(source / "Props");
        // A fixed seed gives the same bytes in every run, so timings of different runs compare the
        // same work.
        std::uint32_t state = 2463534242u;
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before Export reads it.
        std::ofstream(source / "Music" / "song.mp3", std::ios::binary) << Noise(kMusicBytes, state);
        files.push_back({source / "Music" / "song.mp3", "Music/song.mp3"});
        for (int i = 0; i < kImages; ++i)
        {
            const std::string name = "face" + std::to_string(i) + ".png";
            std::ofstream(source / "Props" / name, std::ios::binary) << Noise(kImageBytes, state);
            files.push_back({source / "Props" / name, "Props/" + name});
        }
        archive = wxString::FromUTF8((root / "show.Tremolan").string());
        // Both import benchmarks read this archive, so without it there is nothing to measure.
        if (!Export(archive))
            std::abort();
    }
    ~BenchShow()
    {
        // With an error code, remove_all reports a failed removal there and does not throw it out
        // of the destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The export's own way: an atomic archive filled by CopyFileIntoZip with its name set.
    bool Export(const wxString& target) const
    {
        return zeq::misc::WriteZipAtomically(
            target,
            [this](wxZipOutputStream& zip) {
                // One set of names for one export: it is shared by all the files of the archive
                // and starts empty at the next export.
                std::set<wxString> written;
                for (const auto& [path, name] : files)
                    if (!zeq::misc::CopyFileIntoZip(zip, wxString::FromUTF8(path.string()), wxString::FromUTF8(name),
                                                    written))
                        return false;
                return true;
            },
            nullptr, true);
    }

    fs::path root;
    wxString archive;
    // Each file's path on disk with its entry name in the archive; the checked and the unchecked
    // export both walk this list, so they copy the same data in the same order.
    std::vector<std::pair<fs::path, std::string>> files;
};

BenchShow& Bench()
{
    // Built at the first call and shared by the four benchmarks. Each calls Bench() before its
    // timing loop, so writing the source files and the first archive is not timed.
    static BenchShow bench;
    return bench;
}

void ShareExport(benchmark::State& state)
{
    BenchShow& bench = Bench();
    const wxString target = wxString::FromUTF8((bench.root / "Export.Tremolan").string());
    for (auto _ : state)
        if (!bench.Export(target))
            state.SkipWithError("the export failed");
}

void ShareExportUnchecked(benchmark::State& state)
{
    BenchShow& bench = Bench();
    const wxString target = wxString::FromUTF8((bench.root / "Plain.zip").string());
    for (auto _ : state)
    {
        wxFFileOutputStream file(target);
        wxZipOutputStream zip(file);
        for (const auto& [path, name] : bench.files)
        {
            wxFFileInputStream in(wxString::FromUTF8(path.string()));
            zip.PutNextEntry(wxString::FromUTF8(name));
            zip.Write(in);
        }
        // Close writes the zip's central directory, so that cost is part of the timed run.
        zip.Close();
    }
}

void ShareImport(benchmark::State& state)
{
    BenchShow& bench = Bench();
    const wxString docs = wxString::FromUTF8((bench.root / "Documents").string());
    for (auto _ : state)
        if (!ShareArchiveImport::Import(bench.archive, docs, {}).ok)
            state.SkipWithError("the import failed");
}

void ShareImportUnchecked(benchmark::State& state)
{
    BenchShow& bench = Bench();
    const wxString out = wxString::FromUTF8((bench.root / "Plain").string()) + "/";
    for (auto _ : state)
    {
        wxFFileInputStream file(bench.archive);
        wxZipInputStream zip(file);
        std::unique_ptr<wxZipEntry> entry;
        // GetNextEntry hands over an entry the caller owns, and null after the last one; reset
        // frees the previous entry, and the value after the comma ends the loop.
        while (entry.reset(zip.GetNextEntry()), entry)
        {
            const wxString target = out + entry->GetName();
            wxFileName::Mkdir(wxFileName(target).GetPath(), 0777, wxPATH_MKDIR_FULL);
            wxFFileOutputStream copy(target);
            // The zip stream reports its end at the end of the current entry, so this copies one
            // file and not the rest of the archive.
            copy.Write(zip);
        }
    }
}
} // namespace sharearchive_bench

BENCHMARK(sharearchive_bench::ShareExport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(sharearchive_bench::ShareExportUnchecked)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(sharearchive_bench::ShareImport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(sharearchive_bench::ShareImportUnchecked)->Unit(benchmark::kMillisecond)->MinTime(2.0);
