// Exporting and extracting a uniform exchange archive of 30 regions with 60 images of 1 MiB, each
// beside the toolkit's zip streams copying the same files unchecked (no name checks, no caps, no
// temporary files). The checked runs should stay within twice the unchecked ones.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "models/Uniform.h"
#include "models/UniformArchive.h"

namespace
{
namespace fs = std::filesystem;

// Each region has two images and a material file: 60 MiB of images, and 93 files with the three of
// the uniform itself.
constexpr int kRegions = 30;
constexpr std::size_t kImageBytes = 1024 * 1024;

// A uniform of James in a folder of its own, and the archive its export writes.
class BenchUniform
{
public:
    BenchUniform()
    {
        // mkdtemp writes the folder's final name over the X's, so the pattern has to be a string
        // it may change.
        std::string pattern = (fs::temp_directory_path() / "tremolan-bench-uniform-XXXXXX").string();
        root = fs::path(::mkdtemp(pattern.data()));
        const fs::path james = root / "Uniforms" / "James";
        const fs::path sub = james / "Bench";
        fs::create_directories(sub);
        std::ofstream(james / "Bench.uni") << "Directory = Bench/\nName = Bench\n";
        std::ofstream(sub / "Banner.jpg") << "banner";
        std::ofstream(sub / "Preview.jpg") << "preview";
        // The entry names repeat the layout under root, so the unchecked export can copy the files
        // by this list alone.
        sources = {{james / "Bench.uni", "Uniforms/James/Bench.uni"},
                   {sub / "Banner.jpg", "Uniforms/James/Bench/Banner.jpg"},
                   {sub / "Preview.jpg", "Uniforms/James/Bench/Preview.jpg"}};
        // The uniform is filled by hand and not loaded, so these values have to agree with the
        // files written above: a renamed file must be renamed here too.
        uniform.SetFolder(wxString::FromUTF8(james.string()));
        uniform.SetFileName("Bench.uni");
        uniform.SetDirectory("Bench/");
        uniform.SetLogo("Banner.jpg");
        uniform.SetPreview("Preview.jpg");
        // Image bytes that compress as pictures do, about by half.
        std::uint32_t state = 2463534242u;
        // One buffer serves all the images. Each pass overwrites every byte, so the zeros never
        // reach a file, and the state carries on, so the 60 images differ from each other.
        std::string image(kImageBytes, '\0');
        for (int region = 0; region < kRegions; ++region)
        {
            const std::string name = "Region" + std::to_string(region);
            // The material names its two maps, the region's picture and its Alpha partner; the
            // loop below writes files of just these names.
            std::ofstream(sub / (name + "_material.xrf"))
                << "<MATERIAL VERSION=\"1000\" NUMMAPS=\"2\">\n <MAP>" << name << ".tga</MAP>\n <MAP>" << name
                << "Alpha.tga</MAP>\n</MATERIAL>\n";
            sources.push_back(
                {sub / (name + "_material.xrf"), "Uniforms/James/Bench/" + name + "_material.xrf"});
            for (const std::string& file : {name + ".tga", name + "Alpha.tga"})
            {
                for (char& c : image)
                {
                    state ^= state << 13;
                    state ^= state >> 17;
                    state ^= state << 5;
                    // Only the 16 values 0x40 to 0x4f occur, four random bits in each byte, which
                    // is why the images shrink to about half.
                    c = static_cast<char>((state & 0x0f) | 0x40);
                }
                std::ofstream(sub / file, std::ios::binary) << image;
                sources.push_back({sub / file, "Uniforms/James/Bench/" + file});
            }
            // Regions get the numbers 1000 to 1029, each bound to the material file just written
            // for it.
            uniform.GetMaterial(1000 + region)
                .SetTexture(wxString::FromUTF8(name + "_material.xrf"), 0, true);
        }
        archive = wxString::FromUTF8((root / "Bench.uniform").string());
        // The two extraction benchmarks read this archive, so a failed export ends the program
        // here and not in a misleading timing.
        if (!uniform.ExportUniform(wxFileName(archive), "James"))
            std::abort();
    }
    ~BenchUniform()
    {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path root;
    Uniform uniform;
    wxString archive;
    // Every file with its entry name, in the export's order.
    std::vector<std::pair<fs::path, std::string>> sources;
};

BenchUniform& Bench()
{
    // Built at the first call and shared by the four benchmarks. Each asks for it before its
    // timing loop, so making 60 MiB of images is not timed.
    static BenchUniform bench;
    return bench;
}

void UniformExport(benchmark::State& state)
{
    BenchUniform& bench = Bench();
    const wxString target = wxString::FromUTF8((bench.root / "Export.uniform").string());
    // Every iteration writes to the same target, so from the second one on the export meets the
    // file of the one before.
    for (auto _ : state)
        if (!bench.uniform.ExportUniform(wxFileName(target), "James"))
            state.SkipWithError("the export failed");
}

void UniformExportUnchecked(benchmark::State& state)
{
    BenchUniform& bench = Bench();
    const wxString target = wxString::FromUTF8((bench.root / "Plain.zip").string());
    for (auto _ : state)
    {
        wxFFileOutputStream file(target);
        wxZipOutputStream zip(file);
        for (const auto& [path, name] : bench.sources)
        {
            wxFFileInputStream in(wxString::FromUTF8(path.string()));
            zip.PutNextEntry(wxString::FromUTF8(name));
            zip.Write(in);
        }
        // Close writes the zip's central directory, so that cost belongs to the timed run.
        zip.Close();
    }
}

void UniformExtract(benchmark::State& state)
{
    BenchUniform& bench = Bench();
    const wxString out = wxString::FromUTF8((bench.root / "Extracted").string());
    // Reads the archive the constructor exported, the same one the unchecked extraction reads, so
    // the two times compare directly.
    for (auto _ : state)
        if (!UniformArchive::Extract(bench.archive, out, nullptr).ok)
            state.SkipWithError("the extraction failed");
}

void UniformExtractUnchecked(benchmark::State& state)
{
    BenchUniform& bench = Bench();
    const wxString out = wxString::FromUTF8((bench.root / "Plain").string()) + "/";
    for (auto _ : state)
    {
        wxFFileInputStream file(bench.archive);
        wxZipInputStream zip(file);
        std::unique_ptr<wxZipEntry> entry;
        // Each entry is owned here and freed by the next reset; GetNextEntry returns null after
        // the last one, which ends the loop.
        while (entry.reset(zip.GetNextEntry()), entry)
        {
            const wxString target = out + entry->GetName();
            // Entries lie in nested folders such as Uniforms/James/Bench, and the output stream
            // does not create folders, so the whole path is made first; a folder that exists
            // already is no error.
            wxFileName::Mkdir(wxFileName(target).GetPath(), 0777, wxPATH_MKDIR_FULL);
            wxFFileOutputStream copy(target);
            // Copies up to the end of the current entry, where the zip stream reports its end.
            copy.Write(zip);
        }
    }
}
} // namespace

BENCHMARK(UniformExport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(UniformExportUnchecked)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(UniformExtract)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(UniformExtractUnchecked)->Unit(benchmark::kMillisecond)->MinTime(2.0);
