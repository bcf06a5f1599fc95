// A drill set read through its pointer, as drill files hold it: subsets, marks, notes, print
// arrows, groups and text boxes.
#include "FuzzTarget.h"

#include "drill/DrillSet.h"
#include "support/ArchiveSamples.h"

namespace zeq::fuzz
{
namespace
{
std::vector<std::string> Seeds()
{
    DrillSet set;
    zeq::test::FillDrillSet(set);
    const DrillSet* pointer = &set;
    return {zeq::test::WritePointer(pointer)};
}

void Read(const std::string& input)
{
    InputArchive ar(input);
    DrillSet* raw = nullptr;
    *ar >> raw;
    const std::unique_ptr<DrillSet> set(raw);
    if (set)
        zeq::test::UseDrillSet(*set);
}
} // namespace

const Target& ThisTarget()
{
    static const Target target {Seeds, Read, true};
    return target;
}
} // namespace zeq::fuzz
