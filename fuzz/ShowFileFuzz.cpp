// The show file (.Zeq): the production and its segments.
#include "FuzzTarget.h"

#include "drill/ProductionInfo.h"
#include "support/ArchiveSamples.h"

namespace zeq::fuzz
{
namespace
{
std::vector<std::string> Seeds()
{
    ProductionInfo info;
    zeq::test::FillProduction(info);
    return {zeq::test::WriteObject(info)};
}

void Read(const std::string& input)
{
    InputArchive ar(input);
    ProductionInfo info;
    *ar >> info;
    zeq::test::UseProduction(info);
}
} // namespace

const Target& ThisTarget()
{
    static const Target target {Seeds, Read};
    return target;
}
} // namespace zeq::fuzz
