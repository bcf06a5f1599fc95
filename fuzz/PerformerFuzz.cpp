// One performer's record.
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
    performer->GetSetData(2)->GetMotionControl()->AddSubsetAtCount(1, 4);
    return {zeq::test::WriteObject(*performer)};
}

void Read(const std::string& input)
{
    InputArchive ar(input);
    auto performer = std::make_shared<Performer>();
    *ar >> *performer;
    zeq::test::UsePerformer(*performer);
}
} // namespace

const Target& ThisTarget()
{
    static const Target target {Seeds, Read};
    return target;
}
} // namespace zeq::fuzz
