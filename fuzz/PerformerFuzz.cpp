// One performer's record.
#include "FuzzTarget.h"

#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MotionControl.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds()
{
    auto performer = zeq::test::MakeRichPerformer();
    performer->GetSetData(2)->GetMotionControl()->AddSubsetAtCount(1, 4);
    return {zeq::test::WriteObject(*performer)};
}

void Read(const std::string& input)
{
    auto performer = std::make_shared<Performer>();
    zeq::test::ReadObject(input, *performer);
    zeq::test::UsePerformer(*performer);
}
} // namespace zeq::fuzz
