#include "tools/paths/PendingSubsetMove.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "foundation/WindowServices.h"
#include "undo/UAChangePath.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UARemoveFromSubset.h"

namespace zeq::pending_move
{
namespace
{
// A group of one performer for the undo records.
std::unique_ptr<PerformerGroup> GroupOf(const std::shared_ptr<Performer>& performer)
{
    auto group = std::make_unique<PerformerGroup>(std::string(), false);
    group->AddMember(performer);
    return group;
}
} // namespace

void HoldSubsetStart()
{
    DrillSetListSingleton::Instance()->SetCurrentCountInSubset(0);
    GetWindowServices().EnableTimeline(false);
}

void ReleaseSubsetStart()
{
    GetWindowServices().EnableTimeline(true);
}

std::unique_ptr<UAMultipleUndos> EnterSubsetRecorded(const std::vector<std::shared_ptr<Performer>>& members, int set,
                                                     int subset, int count)
{
    auto record = std::make_unique<UAMultipleUndos>();
    PerformerGroup kept(std::string(), false);
    for (const std::shared_ptr<Performer>& performer : members)
    {
        std::unique_ptr<PerformerGroup> one = GroupOf(performer);
        if (performer->HasSubset(set, subset))
            kept.AddMember(performer);
        else
        {
            auto* given = new UARemoveFromSubset(set, subset, one.get(), false);
            record->Add(given);
            performer->InsertSubset(set, subset, count);
            given->StepDone();
        }
        int incomingSet = 1;
        int incomingSubset = 0;
        performer->FindMotionObject(set, subset, &incomingSet, &incomingSubset);
        record->Add(new UAChangePath(incomingSet, incomingSubset, one.get()));
    }
    record->Add(new UAMovePerformer(set, subset, &kept));
    return record;
}
} // namespace zeq::pending_move
