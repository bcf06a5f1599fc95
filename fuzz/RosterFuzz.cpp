// The roster: performers, groups, uniforms and the label font.
#include "FuzzTarget.h"

#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "support/ArchiveSamples.h"

namespace zeq::fuzz
{
namespace
{
std::vector<std::string> Seeds()
{
    zeq::test::BuildRoster();
    const PerformerListSingleton& roster = *PerformerListSingleton::Instance();
    return {zeq::test::WriteObject(roster)};
}

void Read(const std::string& input)
{
    InputArchive ar(input);
    PerformerListSingleton::Instance()->ResetAndLoad(*ar);
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        zeq::test::UsePerformer(*performer);
}
} // namespace

const Target& ThisTarget()
{
    static const Target target {Seeds, Read, true};
    return target;
}
} // namespace zeq::fuzz
