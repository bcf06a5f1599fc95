// What the two drill-file targets (plain JSON and .drlx) share: their seeds, a new drill and then
// one with a filled set and a custom field, each written by the target's writer; and the reading of
// an input as opening a drill file does, through the reader the program opens such files with.
#pragma once

#include "FuzzTarget.h"

#include <fstream>
#include <functional>
#include <iterator>

#include "document/DrillDocument.h"
#include "document/DrlxReader.h"
#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/ScriptedPromptService.h"

namespace zeq::fuzz
{
// write saves the document to the path given.
inline std::vector<std::string> DrillFileSeeds(
    const std::string& fileName, const std::function<void(DrillDocument&, const std::filesystem::path&)>& write)
{
    ScriptedPromptService prompts;
    DrillDocument document;
    const std::filesystem::path path = ScratchFolder() / fileName;
    auto written = [&] {
        write(document, path);
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::vector<std::string> seeds {written()};
    zeq::test::FillDrillSet(*DrillSetListSingleton::Instance()->GetDrillSetAt(2));
    zeq::test::FillField(DrillSetListSingleton::Instance()->GetFieldGeometry());
    seeds.push_back(written());
    return seeds;
}

// The input is written under fileName, whose extension chooses how it is read, and opened.
inline void ReadDrillFile(const std::string& input, const std::string& fileName)
{
    ResetDrill();
    ScriptedPromptService prompts;
    const std::string path = (ScratchFolder() / fileName).string();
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
