// A .drlx drill: the zip archive with its manifest and the production's JSON, whose entry is read,
// inflated and checked on a thread of its own while the worker parses it, then imported as opening
// the drill does.
#include "FuzzTarget.h"

#include <fstream>

#include "document/DrillDocument.h"
#include "document/DrlxReader.h"
#include "document/DrlxWriter.h"
#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/ScriptedPromptService.h"

namespace zeq::fuzz
{
namespace
{
std::string ArchiveOfDrill(DrillDocument& document)
{
    const std::string path = (ScratchFolder() / "seed.drlx").string();
    DrlxWriter(document).Save(wxString::FromUTF8(path));
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

std::vector<std::string> Seeds()
{
    ScriptedPromptService prompts;
    DrillDocument document;
    std::vector<std::string> seeds {ArchiveOfDrill(document)};
    zeq::test::FillDrillSet(*DrillSetListSingleton::Instance()->GetDrillSetAt(2));
    zeq::test::FillField(DrillSetListSingleton::Instance()->GetFieldGeometry());
    seeds.push_back(ArchiveOfDrill(document));
    return seeds;
}

void Read(const std::string& input)
{
    ResetDrill();
    ScriptedPromptService prompts;
    const std::string path = (ScratchFolder() / "drill.drlx").string();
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
