// The roster: performers, groups, uniforms and the label font.
#include "FuzzTarget.h"

#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds()
{
    // The roster is built in the singleton, which is the object written below.
    zeq::test::BuildRoster();
    const PerformerListSingleton& roster = *PerformerListSingleton::Instance();
    return {zeq::test::WriteObject(roster)};
}

void Read(const std::string& input)
{
    std::istringstream in(input);
    auto ar = zeq::archive::OpenForReading(in);
    // The roster is read into the shared singleton, so it stays in place after this call, until a
    // later input is loaded over it.
    PerformerListSingleton::Instance()->ResetAndLoad(*ar);
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        zeq::test::UsePerformer(*performer);
}
} // namespace zeq::fuzz
