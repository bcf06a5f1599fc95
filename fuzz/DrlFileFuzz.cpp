// A drill file (.drl, and the autosave file): the root record with the production, the roster, the
// field, the sets and the timing, read into the running drill as opening a drill does.
#include "FuzzTarget.h"

#include "document/DrillRecord.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/ProductionInfo.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "platform/ScriptedPromptService.h"

namespace zeq::fuzz
{
// Both records are built over the same singletons, production and timeline. The seeds differ
// because set 2 and the field are filled in place between the two writes.
std::vector<std::string> Seeds()
{
    ScriptedPromptService prompts;
    ProductionInfo production;
    zeq::test::FillProduction(production);
    TimelineModel timeline;
    // Three times, to go with the three sets (8, 12 and 8 counts) that ResetDrill made at
    // start-up.
    timeline.SetSetTimes({1000, 5000, 9000});
    std::vector<std::string> seeds;
    const DrillRecord plain(*DrillSetListSingleton::Instance(), *PerformerListSingleton::Instance(), production,
                            timeline);
    // This write has to come before the two fills below, which change the shared set list itself.
    seeds.push_back(zeq::test::WriteObject(plain));
    zeq::test::FillDrillSet(*DrillSetListSingleton::Instance()->GetDrillSetAt(2));
    zeq::test::FillField(DrillSetListSingleton::Instance()->GetFieldGeometry());
    const DrillRecord rich(*DrillSetListSingleton::Instance(), *PerformerListSingleton::Instance(), production,
                           timeline);
    seeds.push_back(zeq::test::WriteObject(rich));
    return seeds;
}

void Read(const std::string& input)
{
    // The set list outlives an input, so without this the sets of the previous input would still
    // be there.
    ResetDrill();
    ScriptedPromptService prompts;
    ProductionInfo production;
    TimelineModel timeline;
    // The record is built over the two locals above, and the checks after the read use those same
    // objects.
    DrillRecord record(*DrillSetListSingleton::Instance(), *PerformerListSingleton::Instance(), production, timeline);
    zeq::test::ReadObject(input, record);
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        zeq::test::UsePerformer(*performer);
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    // Sets are numbered from 1, and the upper bound is whatever number the input left in the list.
    for (int set = 1; set <= setList->GetNumberOfSets(); ++set)
        zeq::test::UseDrillSet(*setList->GetDrillSetAt(set));
    zeq::test::UseProduction(production);
    timeline.CalculateSetAndCount();
}
} // namespace zeq::fuzz
