/*
 * Turns a group of performers about a centre on their way into the current subset, with a live
 * preview that can be dropped. BeginRotation records the pending change and makes one arc per
 * member; SetAngle and OnMouseMotion change the handle and pass its angle to ApplyAngle, which
 * moves the performers. PerformRotation gives the arcs to the performers and the pending undo to
 * the undo list. Until then pendingUndo holds the way back, which a new start or the destructor
 * takes.
 */
#include "tools/show/ToolRotatePath.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/MORotate.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "foundation/BoundingExtents.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"
#include "tools/paths/PendingSubsetMove.h"
#include "tools/show/ToolRPPanel.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoHelpers.h"
#include "undo/UndoSingleton.h"

ToolRotatePath::ToolRotatePath() : Tool(false), handle(0.0)
{
}

// Drops a preview that was not performed, shows the selection widgets again and ends the hold
// begun in CreateToolPanel. After PerformRotation pendingUndo is empty, so a performed rotation
// stays.
ToolRotatePath::~ToolRotatePath()
{
    rotations.clear();
    PerformerListSingleton::Instance()->SetShowSelectionWidgets(true);
    prv_RestorePending();
    zeq::pending_move::ReleaseSubsetStart();
}

ToolPanel* ToolRotatePath::CreateToolPanel(wxWindow* parent)
{
    zeq::pending_move::HoldSubsetStart();
    auto* created = AdoptPanel(new ToolRPPanel(parent), this);
    PerformerListSingleton::Instance()->SetShowSelectionWidgets(false);
    panelBuilt = true;
    return created;
}

void ToolRotatePath::prv_RestorePending()
{
    zeq::undo::UndoPendingKeepingLocation(pendingUndo);
}

void ToolRotatePath::BeginRotation(PerformerGroup* members)
{
    if (members == nullptr || members->GetSize() == 0)
        return;
    // A second start begins from the drill as it was before the first.
    rotations.clear();
    // Must come before any position is read below, or the new rotation would start from the
    // previewed places of the old one.
    prv_RestorePending();
    handle.SetAngle(0.0);

    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const int count = sets->GetCurrentCount();
    group = members;
    const int n = group->GetSize();

    std::vector<std::shared_ptr<Performer>> present;
    for (int i = 0; i < n; ++i)
        if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
            present.push_back(std::move(performer));
    // Recorded before ApplyAngle moves anyone, so that the preview can be taken back. Members that
    // no longer exist are left out of this list.
    pendingUndo = zeq::pending_move::EnterSubsetRecorded(present, set, subset, count);

    BoundingExtents extents(false);
    for (int i = 0; i < n; ++i)
    {
        // A missing member gets an arc too, because rotations[i] has to belong to member i of the
        // group.
        rotations.push_back(std::make_shared<MORotate>());
        if (const std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
            extents.AddPoint(performer->GetPositionAtSubsetStart(set, subset));
    }
    handle.SetCentre(extents.GetCentre());
    // Even at angle zero this is needed: it gives each arc its centre and start point.
    ApplyAngle(0.0f);
    UpdateToolDisplay();
}

// Each call reads the start of the subset afresh and not the previewed place, so angles do not add
// up: 30 followed by 45 ends at 45, not 75.
void ToolRotatePath::ApplyAngle(float degrees)
{
    if (group == nullptr || group->GetSize() == 0)
        return;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const int count = sets->GetCurrentCount();
    const VECTOR3 centre(handle.GetCentre());
    for (std::size_t i = 0; i < rotations.size(); ++i)
    {
        const std::shared_ptr<Performer> performer = group->GetPerformerAt(static_cast<int>(i));
        if (!performer)
            continue;
        MORotate& rotation = *rotations[i];
        const VECTOR3 start = performer->GetPositionAtSubsetStart(set, subset);
        rotation.SetAngle(degrees);
        rotation.SetCenters(centre, centre);
        rotation.SetStartPoint(start);
        VECTOR3 end;
        // The point at fraction 1 is the end of the arc, which becomes the performer's position at
        // this subset.
        rotation.GetPointAt(end, 1.0f);
        performer->SetPositionFromVector(end, set, subset);
        // Puts the performer back at the count being viewed, now along the changed path.
        performer->MoveToCount(set, count);
    }
}

void ToolRotatePath::SetAngle(float degrees)
{
    handle.SetAngle(degrees);
    ApplyAngle(degrees);
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

void ToolRotatePath::OnMouseMotion(const VECTOR3& point)
{
    // Without a picked handle there is nothing to drag.
    if (pickNames.empty())
        return;
    const int name = pickNames.front();
    // Only the centre snaps; the other handles follow the pointer freely, so the angle is not tied
    // to the snap points.
    const VECTOR3 target = name == WidgetRotate::kHandleCentre ? Form::SnapPoint(point) : point;
    handle.Drag(target, name, nullptr);
    ApplyAngle(static_cast<float>(handle.GetAngle()));
    UpdateToolDisplay();
}

void ToolRotatePath::Draw(int glRenderMode)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(kToolId);
    // Arcs are drawn in render mode only. In other modes just the handle is drawn under the tool's
    // name, so the arcs cannot be picked.
    if (glRenderMode == GlCalls::kRenderMode)
        for (const std::shared_ptr<MORotate>& rotation : rotations)
            rotation->Draw(glRenderMode, false);
    handle.Draw(glRenderMode, true);
    gl.PopName();
}

void ToolRotatePath::PerformRotation()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    // The very first location has no move leading into it that an arc could replace. Set 1 subset
    // 0 stops here, while set 1 subset 1 goes on.
    if ((set <= 1 && subset == 0) || group == nullptr)
        return;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->DetachFromForms(group->GetMembers(), set, subset);
    const int n = group->GetSize();
    for (int i = 0; i < n && !rotations.empty(); ++i)
    {
        // The front arc is taken off on each pass, whether or not the member exists, which keeps
        // the arcs in step with i.
        std::shared_ptr<MORotate> rotation = rotations.front();
        rotations.erase(rotations.begin());
        // A member that no longer exists gives up its arc.
        const std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
        if (!performer)
            continue;
        rotation->SetCenterFollowsStart(true);
        int incomingSet = 1;
        int incomingSubset = 0;
        int index = 0;
        // Finds the motion that leads into this subset; the arc takes its place at the set and
        // index returned.
        performer->FindMotionObject(set, subset, &incomingSet, &incomingSubset, &index);
        performer->SetMotionObject(incomingSet, rotation, index);
    }
    rotations.clear();
    if (pendingUndo)
    {
        pendingUndo->StepDone();
        // release() empties pendingUndo, so neither the destructor nor a later BeginRotation takes
        // the performed rotation back.
        UndoSingleton::Instance()->AddUndo(pendingUndo.release());
    }
    roster->UpdateSelectionWidgets(true, true);
    GetWindowServices().RefreshDrillView();
}
