/*
 * Keeps a name, a start position and a list of path copies per performer, and exchanges the last
 * two with the live ones on each undo. HandleUndo ends the set records, if there are some, and
 * puts the exchange between their Leave and Arrive. ApplyPaths does the exchange or a one-way
 * restore, while ApplyAroundPaths does the work around a restore that the caller's own records
 * complete. Performers are looked up by name each time.
 */
#include "undo/UAChangePath.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MotionControl.h"
#include "ensemble/MotionObject.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/Log.h"
#include "undo/KeptMotion.h"
#include "undo/SetRecordChange.h"
#include "undo/UndoHelpers.h"

namespace
{
// The paths as the action keeps them (KeptMotion.h).
UAChangePath::PathList LivePaths(PerformerSetData* data)
{
    MotionControl* motion = data ? data->GetMotionControl() : nullptr;
    // A performer without set data or motion control still gets an entry, an empty list, which
    // keeps the indexes in step.
    if (!motion)
        return {};
    UAChangePath::PathList kept;
    kept.reserve(motion->GetMotionObjects().size());
    for (const auto& object : motion->GetMotionObjects())
        if (object)
            kept.push_back(zeq::undo::KeptCopy(*object));
    return kept;
}

UAChangePath::PathList CopiesForRecord(const UAChangePath::PathList& kept)
{
    UAChangePath::PathList copies;
    copies.reserve(kept.size());
    for (const auto& object : kept)
        if (object)
            copies.push_back(zeq::undo::CopyForRecord(*object));
    return copies;
}
} // namespace

UAChangePath::UAChangePath(int set, int subset, PerformerGroup* group, bool keepsRecords) : set(set), subset(subset)
{
    // A null group leaves the lists empty and no records, even when they were asked for:
    // HandleUndo then only makes the subset current and refreshes the view and widgets.
    if (!group)
        return;
    for (const PerformerRef& member : group->GetMembers())
    {
        const std::shared_ptr<Performer>& performer = member.performer;
        if (!performer)
            continue;
        // The three lists grow together, after the null check, so one index means the same
        // performer in all of them.
        names.push_back(performer->GetName());
        positions.push_back(performer->GetPositionAtSubset(set, subset));
        paths.push_back(LivePaths(performer->GetSetData(set)));
    }
    if (!keepsRecords)
        return;
    records = std::make_unique<SetRecordChange>();
    records->Begin(names, set, set, false);
}

UAChangePath::~UAChangePath() = default;

void UAChangePath::StepDone()
{
    if (records && !records->IsEnded())
        records->End();
}

void UAChangePath::HandleUndo()
{
    // Ends the records here if the caller has not, so that the change is closed before Leave.
    StepDone();
    if (records)
        records->Leave();
    ApplyPaths(true);
    if (records)
        records->Arrive();
}

void UAChangePath::ApplyPaths(bool keepCurrent)
{
    DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(set, subset, 0);
    zeq::undo::RefreshDrillView();
    for (size_t i = 0; i < names.size(); ++i)
    {
        // One deleted since is passed over (FindPerformer warns of any other that is missing).
        std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(names[i]);
        // The entry keeps its stored paths and position, so a later call can still apply them if
        // the performer is back.
        if (!performer)
            continue;
        PerformerSetData* data = performer->GetSetData(set);
        if (!data)
        {
            ZLOG_ERROR("UAChangePath::HandleUndo()", "performer doesn't have set %i", set);
            continue;
        }
        PathList live;
        // Has to come before SetMotionObjects, which replaces the live paths.
        if (keepCurrent)
            live = LivePaths(data);
        // The performer gets copies, so the stored list stays the action's own and can be applied
        // again when keepCurrent is false.
        performer->SetMotionObjects(set, CopiesForRecord(paths[i]));
        VECTOR3 livePosition;
        if (keepCurrent)
        {
            paths[i] = std::move(live);
            livePosition = performer->GetPositionAtSubset(set, subset);
        }
        performer->SetPositionFromVector(positions[i], set, subset);
        performer->MoveToCount(set, 0);
        if (keepCurrent)
            positions[i] = livePosition;
    }
    PerformerListSingleton::Instance()->UpdateSelectionWidgets(true, true);
    zeq::undo::RefreshDrillView();
}

std::vector<std::shared_ptr<Performer>> UAChangePath::ApplyAroundPaths()
{
    DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(set, subset, 0);
    zeq::undo::RefreshDrillView();
    std::vector<std::shared_ptr<Performer>> found;
    for (size_t i = 0; i < names.size(); ++i)
    {
        std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(names[i]);
        if (!performer)
            continue;
        // A performer without the set is left out of the result, so the caller does not place it
        // there.
        if (!performer->GetSetData(set))
        {
            ZLOG_ERROR("UAChangePath::HandleUndo()", "performer doesn't have set %i", set);
            continue;
        }
        // The set has the first subset once the stored paths are there (they always hold it) or
        // where it has one.
        if (subset == 0 && (!paths[i].empty() || performer->IsValidSubset(set, 0)))
            performer->EndSetBeforeAt(positions[i], set);
        found.push_back(std::move(performer));
    }
    return found;
}
