// A count control: a performer's count events of one set.
#include "FuzzTarget.h"

#include "ensemble/CountControl.h"
#include "support/ArchiveSamples.h"

namespace zeq::fuzz
{
namespace
{
std::vector<std::string> Seeds()
{
    CountControl control;
    zeq::test::FillCountControl(control);
    CountControl empty;
    return {zeq::test::WriteObject(control), zeq::test::WriteObject(empty)};
}

void Read(const std::string& input)
{
    InputArchive ar(input);
    CountControl control;
    *ar >> control;
    zeq::test::UseCountControl(control);
}
} // namespace

const Target& ThisTarget()
{
    static const Target target {Seeds, Read};
    return target;
}
} // namespace zeq::fuzz
