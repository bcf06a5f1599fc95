// A drill's JSON, opened as a plain .json drill: parsed on the worker thread, then every member of
// the root handed to the model that owns it.
#include "DrillFileFuzz.h"

#include <rapidjson/document.h>
#include <wx/wfstream.h>

#include "document/DrlxWriter.h"
#include "document/JsonStreamRapid.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds()
{
    return DrillFileSeeds("seed.json", [](DrillDocument& document, const std::filesystem::path& path) {
        rapidjson::Document json;
        DrlxWriter::BuildDrillJson(document, json, wxString());
        wxFFileOutputStream out(path.string(), "wb");
        WriteJsonToStreamRapid(json, out, false);
    });
}

void Read(const std::string& input)
{
    ReadDrillFile(input, "drill.json");
}
} // namespace zeq::fuzz
