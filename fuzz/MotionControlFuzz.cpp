// A motion control: the motion objects of a performer's set and its count control.
#include "FuzzTarget.h"

#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MotionControl.h"
#include "support/ArchiveSamples.h"

namespace zeq::fuzz
{
namespace
{
std::vector<std::string> Seeds()
{
    auto performer = zeq::test::MakeRichPerformer();
    MotionControl* control = performer->GetSetData(2)->GetMotionControl();
    control->AddSubsetAtCount(1, 4);
    control->AddSubsetAtCount(2, 8);
    control->CalculatePercentOfSet(12);
    return {zeq::test::WriteObject(*control), zeq::test::WriteObject(*performer->GetSetData(1)->GetMotionControl())};
}

void Read(const std::string& input)
{
    InputArchive ar(input);
    MotionControl control;
    *ar >> control;
    zeq::test::UseMotionControl(control);
}
} // namespace

const Target& ThisTarget()
{
    static const Target target {Seeds, Read};
    return target;
}
} // namespace zeq::fuzz
