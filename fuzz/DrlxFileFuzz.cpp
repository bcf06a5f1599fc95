// A .drlx drill: the zip archive with its manifest and the production's JSON, whose entry is read,
// inflated and checked on a thread of its own while the worker parses it, then imported as opening
// the drill does.
#include "DrillFileFuzz.h"

#include "document/DrlxWriter.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds()
{
    return DrillFileSeeds("seed.drlx", [](DrillDocument& document, const std::filesystem::path& path) {
        DrlxWriter(document).Save(wxString::FromUTF8(path.string()));
    });
}

void Read(const std::string& input)
{
    ReadDrillFile(input, "drill.drlx");
}
} // namespace zeq::fuzz
