// A drill set read through its pointer, as drill files hold it: subsets, marks, notes, print
// arrows, groups and text boxes.
#include "FuzzTarget.h"

#include "drill/DrillSet.h"

namespace zeq::fuzz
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
    if (const auto set = zeq::test::ReadPointer<DrillSet>(input))
        zeq::test::UseDrillSet(*set);
}
} // namespace zeq::fuzz
