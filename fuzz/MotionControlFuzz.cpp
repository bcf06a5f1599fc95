// A motion control: the motion objects of a performer's set and its count control.
#include "FuzzTarget.h"

#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MotionControl.h"

namespace zeq::fuzz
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
    MotionControl control;
    zeq::test::ReadObject(input, control);
    zeq::test::UseMotionControl(control);
}
} // namespace zeq::fuzz
