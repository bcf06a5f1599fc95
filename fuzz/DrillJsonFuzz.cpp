// A drill's JSON, opened as a plain .json drill: parsed on the worker thread, then every member of
// the root handed to the model that owns it.
#include "FuzzTarget.h"

#include <fstream>

#include <rapidjson/document.h>
#include <wx/wfstream.h>

#include "document/DrillDocument.h"
#include "document/DrlxReader.h"
#include "document/DrlxWriter.h"
#include "document/JsonStreamRapid.h"
#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/ScriptedPromptService.h"

namespace zeq::fuzz
{
namespace
{
std::string JsonOfDrill(DrillDocument& document)
{
    rapidjson::Document json;
    DrlxWriter::BuildDrillJson(document, json, wxString());
    const std::string path = (ScratchFolder() / "seed.json").string();
    {
        wxFFileOutputStream out(path, "wb");
        WriteJsonToStreamRapid(json, out, false);
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

std::vector<std::string> Seeds()
{
    ScriptedPromptService prompts;
    DrillDocument document;
    std::vector<std::string> seeds {JsonOfDrill(document)};
    zeq::test::FillDrillSet(*DrillSetListSingleton::Instance()->GetDrillSetAt(2));
    zeq::test::FillField(DrillSetListSingleton::Instance()->GetFieldGeometry());
    seeds.push_back(JsonOfDrill(document));
    return seeds;
}

void Read(const std::string& input)
{
    ResetDrill();
    ScriptedPromptService prompts;
    const std::string path = (ScratchFolder() / "drill.json").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << input;
    DrillDocument document;
    DrlxReader(document).Load(wxString::FromUTF8(path));
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        zeq::test::UsePerformer(*performer);
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    for (int set = 1; set <= setList->GetNumberOfSets(); ++set)
        zeq::test::UseDrillSet(*setList->GetDrillSetAt(set));
}
} // namespace zeq::fuzz
