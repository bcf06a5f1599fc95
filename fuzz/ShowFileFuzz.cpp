// The show file (.Zeq): the production and its segments.
#include "FuzzTarget.h"

#include "drill/ProductionInfo.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds()
{
    ProductionInfo info;
    zeq::test::FillProduction(info);
    return {zeq::test::WriteObject(info)};
}

void Read(const std::string& input)
{
    ProductionInfo info;
    zeq::test::ReadObject(input, info);
    zeq::test::UseProduction(info);
}
} // namespace zeq::fuzz
