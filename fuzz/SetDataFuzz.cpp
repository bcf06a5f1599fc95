// A performer's data in one set: its motion and count events.
#include "FuzzTarget.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MotionControl.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds()
{
    auto performer = zeq::test::MakeRichPerformer();
    // Only set 2 gets a subset at a count here, so the two seeds cover set data with and without
    // this addition.
    performer->GetSetData(2)->GetMotionControl()->AddSubsetAtCount(1, 4);
    return {zeq::test::WriteObject(*performer->GetSetData(1)), zeq::test::WriteObject(*performer->GetSetData(2))};
}

void Read(const std::string& input)
{
    // The data needs a query on the running set list, which was filled at start-up and is not
    // reset here.
    PerformerSetData data(DrillSetListSingleton::Instance()->GetSetListQuery());
    zeq::test::ReadObject(input, data);
    zeq::test::UseMotionControl(*data.GetMotionControl());
}
} // namespace zeq::fuzz
