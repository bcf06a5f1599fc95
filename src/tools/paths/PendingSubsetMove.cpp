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
    // Members given the subset leave it again once their paths and dots are back (undo), and
    // have it again before their paths are put back (redo).
    auto record = std::make_unique<UAMultipleUndos>();
    auto given = std::make_unique<UAMultipleUndos>();
    // Each incoming path comes back before the dots it ends at, both ways: putting a dot back
    // moves the end of the path it stands on, which the path's record would take for an edit
    // made since.
    auto moved = std::make_unique<UAMultipleUndos>(UAMultipleUndos::Order::Same);
    PerformerGroup kept(std::string(), false);
    for (const std::shared_ptr<Performer>& performer : members)
    {
        std::unique_ptr<PerformerGroup> one = GroupOf(performer);
        if (performer->HasSubset(set, subset))
            kept.AddMember(performer);
        else
        {
            auto* leaves = new UARemoveFromSubset(set, subset, one.get(), false);
            given->Add(leaves);
            performer->InsertSubset(set, subset, count);
            leaves->StepDone();
        }
        int incomingSet = 1;
        int incomingSubset = 0;
        performer->FindMotionObject(set, subset, &incomingSet, &incomingSubset);
        moved->Add(new UAChangePath(incomingSet, incomingSubset, one.get()));
    }
    moved->Add(new UAMovePerformer(set, subset, &kept));
    record->Add(given.release());
    record->Add(moved.release());
    return record;
}
} // namespace zeq::pending_move
