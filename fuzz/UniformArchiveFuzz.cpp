// The uniform exchange archive (.uniform), extracted under a fresh root as an import does, with
// every replacement agreed to; a described uniform is then listed as a profile. Nothing may land
// outside the root.
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/MiscFiles.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "models/UniformArchive.h"
#include "support/ZipSamples.h"

namespace zeq::fuzz
{
namespace
{
namespace fs = std::filesystem;

// Emptied for every input: the archive and the root it is extracted under.
fs::path Scratch()
{
    return ScratchFolder() / "uniform";
}

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
} // namespace

std::vector<std::string> Seeds()
{
    // A uniform of two regions sharing an image, exported as the editor does.
    const fs::path james = fs::path(zeq::misc::GetUniformsDir(true).utf8_string()) / "James";
    const fs::path sub = james / "Seed";
    fs::create_directories(sub);
    std::ofstream(james / "Seed.uni") << "Directory = Seed/\nName = Seed\nLogo = Banner.jpg\n"
                                         "1000\t=\tHead_material.xrf\n1010\t=\tJacket_material.xrf\n#";
    std::ofstream(sub / "Banner.jpg") << "banner";
    std::ofstream(sub / "Head_material.xrf")
        << "<MATERIAL VERSION=\"1000\" NUMMAPS=\"2\">\n <MAP>Head.png</MAP>\n "
           "<MAP>HeadAlpha.tga</MAP>\n</MATERIAL>\n";
    std::ofstream(sub / "Jacket_material.xrf")
        << "<MATERIAL VERSION=\"1000\" NUMMAPS=\"1\">\n <MAP>Head.png</MAP>\n</MATERIAL>\n";
    std::ofstream(sub / "Head.png") << "png bytes";
    std::ofstream(sub / "HeadAlpha.tga") << "tga bytes";
    ModelGroup group("James");
    std::unique_ptr<Uniform> uniform(
        group.LoadUniformProfile(wxFileName(wxString::FromUTF8((james / "Seed.uni").string()))));
    const fs::path archive = ScratchFolder() / "seed.uniform";
    std::vector<std::string> seeds;
    if (uniform && uniform->ExportUniform(wxFileName(wxString::FromUTF8(archive.string())), "James"))
        seeds.push_back(Bytes(archive));
    fs::remove(archive);
    // Hand-made archives of what no writer makes.
    seeds.push_back(zeq::test::RawZip({{"Uniforms/Sally/Red.uni", "Directory = Red/\nName = Red\n"},
                                       {"Uniforms/Sally/Red/link", "/etc/passwd", 0120777},
                                       {"Uniforms/Sally/Red/../../x", "x"},
                                       {"Uniforms/Sally/Red/a.png", "a", 0100644, 1}}));
    seeds.push_back(
        zeq::test::RawZip({{"Uniforms/James/A.uni", "Directory = A/\n"}, {"Uniforms/James/A.uni", "again"}}));
    return seeds;
}

void Read(const std::string& input)
{
    const fs::path scratch = Scratch();
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch / "root");
    const fs::path archive = scratch / "in.uniform";
    std::ofstream(archive, std::ios::binary) << input;
    const UniformArchive::Result result = UniformArchive::Extract(
        wxString::FromUTF8(archive.string()), wxString::FromUTF8((scratch / "root").string()),
        [](const wxString&) { return UniformArchive::Answer::Yes; });
    for (const auto& entry : fs::directory_iterator(scratch))
        if (entry.path().filename() != "in.uniform" && entry.path().filename() != "root")
        {
            std::fprintf(stderr, "the reader wrote %s outside its root\n", entry.path().c_str());
            std::abort();
        }
    if (!result.description.empty())
    {
        static ModelGroup group("Fuzz");
        std::unique_ptr<Uniform> profile(group.LoadUniformProfile(wxFileName(result.description)));
    }
}
} // namespace zeq::fuzz
