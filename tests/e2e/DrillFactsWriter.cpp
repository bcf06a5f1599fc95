// "tremolan_e2e_drills facts FILE": the drill file opened by the program's own reader, its facts
// printed in the lines e2e/DrillFacts.h reads.
#include <cstdio>

#include <wx/filename.h>

#include "document/DrillDocument.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountEvent.h"
#include "ensemble/CountObject.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/Folders.h"
#include "platform/ScriptedPromptService.h"

// Loads one drill and dumps it to standard output in four passes: sets, then performers by set and
// subset, then starting angles, then count events. The document is only loaded here; the values
// are read afterwards through the set and performer singletons, so loading has to come first. Sets
// are numbered from 1 and subsets from 0. A false result means nothing was printed.
bool PrintDrillFacts(const wxString& path, const wxString& scratch)
{
    zeq::folders::SetBaseFolder(scratch);
    // Declared before the document, so it is destroyed after it.
    ScriptedPromptService prompts;
    DrillDocument document;
    // The existence test short-circuits, so Load is never called for a missing path.
    if (!wxFileName::FileExists(path) || !document.Load(path, false))
        return false;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    for (int set = 1; set <= sets->GetNumberOfSets(); ++set)
        std::printf("set %d counts %d subsets %d\n", set, sets->GetCountsForSet(set),
                    sets->GetDrillSetAt(set)->GetNumberOfSubsets());
    for (const std::shared_ptr<Performer>& performer : PerformerListSingleton::GetPerformers())
        for (int set = 1; set <= sets->GetNumberOfSets(); ++set)
            for (int subset = 0; subset < sets->GetDrillSetAt(set)->GetNumberOfSubsets(); ++subset)
            {
                const VECTOR3 at = performer->GetPositionAtSubsetStart(set, subset);
                const VECTOR2 label = performer->GetLabelDirection(set, subset);
                // Four decimals bound what a test can tell apart: 10.00004 prints as 10.0000. The
                // name goes last because the parser takes the rest of the line, spaces included.
                std::printf("performer %d %d %.4f %.4f %.4f %.4f %.4f %.4f %d %d %s\n", set, subset, at.v[0], at.v[1],
                            performer->GetStepMultiplier(set, subset), label.v[0], label.v[1],
                            performer->GetLabelLength(set, subset), performer->GetStartSubholdCounts(set, subset),
                            performer->GetEndSubholdCounts(set, subset), performer->GetName().c_str());
            }
    // Stops at the smaller count: with 4 sets in the drill and 3 in the performer, sets 1 to 3 are
    // printed.
    for (const std::shared_ptr<Performer>& performer : PerformerListSingleton::GetPerformers())
        for (int set = 1; set <= sets->GetNumberOfSets() && set <= performer->GetNumberOfSets(); ++set)
        {
            const EventState& start = performer->GetSetData(set)->GetStartState();
            // The casts are unchecked, so the start state must hold both angle events, each under
            // its own type.
            std::printf("start %d %.4f %.4f %s\n", set,
                        static_cast<const CEAngleUpperBody*>(start.GetEvent(CountEvent::kAngleUpperBody))->GetAngle(),
                        static_cast<const CEAngleLowerBody*>(start.GetEvent(CountEvent::kAngleLowerBody))->GetAngle(),
                        performer->GetName().c_str());
        }
    for (const std::shared_ptr<Performer>& performer : PerformerListSingleton::GetPerformers())
        for (int set = 1; set <= sets->GetNumberOfSets() && set <= performer->GetNumberOfSets(); ++set)
        {
            const CountControl& counts = performer->GetSetData(set)->GetMotionControl()->GetCountControl();
            // Counts without an object print nothing. Two events of one type on the same count
            // print two lines, which the parser's set merges into one.
            for (const auto& [count, object] : counts.GetCountMap())
                if (object != nullptr)
                    for (const CountEvent* event : object->GetEvents())
                        std::printf("event %d %d %d %s\n", set, static_cast<int>(count), event->GetType(),
                                    performer->GetName().c_str());
        }
    return true;
}
