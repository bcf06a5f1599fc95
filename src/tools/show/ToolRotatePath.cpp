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
#include "tools/show/ToolRPPanel.h"
#include "undo/UAChangePath.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoHelpers.h"
#include "undo/UARemoveFromSubset.h"
#include "undo/UndoSingleton.h"

namespace toolrotatepath_detail
{
// A group of one performer for the undo records.
std::unique_ptr<PerformerGroup> GroupOf(const std::shared_ptr<Performer>& performer)
{
    auto one = std::make_unique<PerformerGroup>(std::string(), false);
    one->AddMember(performer);
    return one;
}
} // namespace toolrotatepath_detail

ToolRotatePath::ToolRotatePath() : Tool(false), handle(0.0)
{
}

ToolRotatePath::~ToolRotatePath()
{
    rotations.clear();
    PerformerListSingleton::Instance()->SetShowSelectionWidgets(true);
    prv_RestorePending();
    if (wxWindow* timeline = GetWindowServices().GetTimelineWindow())
        timeline->Enable(true);
}

ToolPanel* ToolRotatePath::CreateToolPanel(wxWindow* parent)
{
    DrillSetListSingleton::Instance()->SetCurrentCountInSubset(0);
    if (wxWindow* timeline = GetWindowServices().GetTimelineWindow())
        timeline->Enable(false);
    auto* created = AdoptPanel(new ToolRPPanel(parent), this);
    PerformerListSingleton::Instance()->SetShowSelectionWidgets(false);
    panelBuilt = true;
    return created;
}

void ToolRotatePath::prv_RestorePending()
{
    zeq::undo::UndoPendingKeepingLocation(pendingUndo);
}

void ToolRotatePath::prv_RefreshPanel()
{
    if (panel != nullptr)
        panel->UpdateToolDisplay();
}

void ToolRotatePath::BeginRotation(PerformerGroup* members)
{
    using namespace toolrotatepath_detail;
    if (members == nullptr || members->GetSize() == 0)
        return;
    // A second start begins from the drill as it was before the first.
    rotations.clear();
    prv_RestorePending();
    handle.SetAngle(0.0);

    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const int count = sets->GetCurrentCount();
    group = members;
    const int n = group->GetSize();

    pendingUndo = std::make_unique<UAMultipleUndos>();
    PerformerGroup kept(std::string(), false);
    for (int i = 0; i < n; ++i)
    {
        const std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
        if (!performer)
            continue;
        std::unique_ptr<PerformerGroup> one = GroupOf(performer);
        if (performer->HasSubset(set, subset))
            kept.AddMember(performer);
        else
        {
            pendingUndo->Add(new UARemoveFromSubset(set, subset, one.get(), false));
            performer->InsertSubset(set, subset, count);
        }
        int incomingSet = 1;
        int incomingSubset = 0;
        performer->FindMotionObject(set, subset, &incomingSet, &incomingSubset);
        pendingUndo->Add(new UAChangePath(incomingSet, incomingSubset, one.get()));
    }
    pendingUndo->Add(new UAMovePerformer(set, subset, &kept));

    BoundingExtents extents(false);
    for (int i = 0; i < n; ++i)
    {
        rotations.push_back(std::make_shared<MORotate>());
        if (const std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
            extents.AddPoint(performer->GetPositionAtSubsetStart(set, subset));
    }
    handle.SetCentre(extents.GetCentre());
    ApplyAngle(0.0f);
    prv_RefreshPanel();
}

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
        rotation.GetPointAt(end, 1.0f);
        performer->SetPositionFromVector(end, set, subset);
        performer->MoveToCount(set, count);
    }
}

void ToolRotatePath::SetAngle(float degrees)
{
    handle.SetAngle(degrees);
    ApplyAngle(degrees);
    prv_RefreshPanel();
    GetWindowServices().RefreshDrillView();
}

void ToolRotatePath::OnMouseMotion(const VECTOR3& point)
{
    if (pickNames.empty())
        return;
    const int name = pickNames.front();
    const VECTOR3 target = name == WidgetRotate::kHandleCentre ? Form::SnapPoint(point) : point;
    handle.Drag(target, name, nullptr);
    ApplyAngle(static_cast<float>(handle.GetAngle()));
    prv_RefreshPanel();
}

void ToolRotatePath::Draw(int glRenderMode)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(kToolId);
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
    if ((set <= 1 && subset == 0) || group == nullptr)
        return;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->DetachFromForms(group->GetMembers(), set, subset);
    const int n = group->GetSize();
    for (int i = 0; i < n && !rotations.empty(); ++i)
    {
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
        performer->FindMotionObject(set, subset, &incomingSet, &incomingSubset, &index);
        performer->SetMotionObject(incomingSet, rotation, index);
    }
    rotations.clear();
    if (pendingUndo)
        UndoSingleton::Instance()->AddUndo(pendingUndo.release());
    roster->UpdateSelectionWidgets(true, true);
    GetWindowServices().RefreshDrillView();
}
