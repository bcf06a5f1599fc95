// The share archive (.Tremolan), imported into a fresh documents folder as the Open command does,
// with every replacement agreed to and nested uniform archives expanded by the uniform reader.
// Nothing may land outside the documents folder, and a refused archive leaves it as it was.
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/ShareArchiveImport.h"
#include "models/UniformArchive.h"
#include "support/ZipSamples.h"

namespace zeq::fuzz
{
namespace sharearchive_fuzz
{
namespace fs = std::filesystem;

// A folder apart from other scratch files, so that anything unexpected found in it came from the
// import.
fs::path Scratch()
{
    return ScratchFolder() / "share";
}

// The bytes of a complete inner archive, stored as one entry of the first seed so that the import
// reaches expandNested.
std::string Nested()
{
    return zeq::test::RawZip({{"Uniforms/James/Red.uni", "Directory = Red/\nName = Red\n"},
                              {"Uniforms/James/Red/a.png", "png"}});
}
} // namespace sharearchive_fuzz

// The first seed has ordinary entries for each folder and a nested uniform. The second has the
// hard cases: one name twice, a path that climbs out with "..", and a symbolic link (mode 0120777)
// to /etc. The third is an archive with no entries.
std::vector<std::string> Seeds()
{
    using zeq::test::RawZip;
    return {RawZip({{"Canvases/floor.png", "image"},
                    {"Canvases/field.cnv", "canvas"},
                    {"Props/face.png", "face"},
                    {"Flags/Blue.flag", "flag"},
                    {"Drums/Red.drum", "drum"},
                    {"Music/song.mp3", "music"},
                    {"Uniforms/James/Red.uniform", sharearchive_fuzz::Nested()},
                    {"Drills/a.drl", "drill"},
                    {"Drills/show.Zeq", "show"}}),
            RawZip({{"Drills/a.drl", "x"}, {"Drills/a.drl", "y"}, {"../x", "x"}, {"Music/l", "/etc", 0120777}}),
            RawZip({})};
}

void Read(const std::string& input)
{
    namespace fs = std::filesystem;
    const fs::path scratch = sharearchive_fuzz::Scratch();
    std::error_code ec;
    // The previous input's results must go first, or the checks below would blame this input for
    // them. A failure lands in ec instead of being thrown.
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch / "docs" / "Drills");
    // The name matches the seeds' Drills/a.drl, so importing them meets an existing file. The
    // temporary stream closes at the end of the statement, so the text is on disk before the
    // import.
    std::ofstream(scratch / "docs" / "Drills" / "a.drl") << "the user's drill";
    const fs::path archive = scratch / "in.Tremolan";
    std::ofstream(archive, std::ios::binary) << input;

    ShareArchiveImport::Options options;
    options.askReplace = [](const wxString&) { return ShareArchiveImport::Answer::Yes; };
    options.expandNested = [](const wxString& nested, const wxString& root, const zeq::misc::ZipLimits& left,
                              wxString& error) {
        // A nested archive gets the smaller of its own limits and what the outer one has left:
        // with 10 entries left it may hold at most 10, even where kLimits allows more.
        zeq::misc::ZipLimits limits = UniformArchive::kLimits;
        limits.maxEntries = std::min(limits.maxEntries, left.maxEntries);
        limits.maxTotalBytes = std::min(limits.maxTotalBytes, left.maxTotalBytes);
        const UniformArchive::Result result = UniformArchive::Extract(nested, root, {}, limits);
        error = result.error;
        return result.ok;
    };
    const ShareArchiveImport::Result result = ShareArchiveImport::Import(
        wxString::FromUTF8(archive.string()), wxString::FromUTF8((scratch / "docs").string()), options);
    // Only the top level is listed. An entry "../x" taken from docs would land as scratch/x and be
    // found here.
    for (const auto& entry : fs::directory_iterator(scratch))
        if (entry.path().filename() != "in.Tremolan" && entry.path().filename() != "docs")
        {
            std::fprintf(stderr, "the reader wrote %s outside the documents folder\n", entry.path().c_str());
            // An exception would be caught by the entry point and count as a normal refusal, so a
            // broken rule has to abort.
            std::abort();
        }
    std::ifstream drill(scratch / "docs" / "Drills" / "a.drl", std::ios::binary);
    std::ostringstream bytes;
    bytes << drill.rdbuf();
    // An accepted archive may replace the drill, so the text is compared only after a refusal. A
    // deleted drill reads as empty and fails the comparison too.
    if (!result.ok && bytes.str() != "the user's drill")
    {
        std::fprintf(stderr, "a refused archive changed the user's drill\n");
        std::abort();
    }
}
} // namespace zeq::fuzz
