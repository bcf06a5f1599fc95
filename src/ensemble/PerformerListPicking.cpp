// The performer list's side of the field view's picking and dragging: what is drawn under which
// pick name, what a click, a hover and a drag on the performer category do, and the selection's
// handles.
#include "ensemble/PerformerListSingleton.h"

#include <memory>

#include <wx/utils.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/Subset.h"
#include "foundation/DisplaySettings.h"
#include "foundation/FigureServices.h"
#include "foundation/GlobalSettings.h"
#include "foundation/KeyHintRegistry.h"
#include "foundation/PickNames.h"
#include "foundation/ToolModeIds.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"
#include "platform/KeyState.h"
#include "platform/Log.h"
#include "undo/UAChangePath.h"
#include "undo/UndoSingleton.h"

namespace pls_picking
{
// The first name of a hit is one of these values, and the switches in ProcessMouseHits and
// MouseInput choose their case by it. A name loaded while drawing therefore has to match the case
// that handles it.
constexpr unsigned kPerformerName = zeq::pick_name::kPerformer;
constexpr unsigned kNextPath = 320;
constexpr unsigned kPreviousPath = 321;
constexpr unsigned kRotateWidget = zeq::pick_name::kRotateWidget;
constexpr unsigned kRotateCentre = zeq::pick_name::kRotateCentre;
constexpr unsigned kExpandWidget = zeq::pick_name::kExpandWidget;
constexpr unsigned kGroupOutline = 1081;
using zeq::tool_id::kPerformerMode;
constexpr int kPathsTool = zeq::tool_id::kPathMode;
using zeq::tool_id::kGroupMode;
} // namespace pls_picking

// Draws or picks the whole list. A set of -2 means picking, and any other value renders. Every
// negative set is replaced by the current set and subset, while a real set with a negative subset
// starts at subset 0. The name stack is built so that a hit on the performer in slot 12 comes back
// as kPerformerName followed by 12.
void PerformerListSingleton::DrawAllPerformers(int, int set, int subset)
{
    using namespace pls_picking;
    msPerCount = 0;
    const int mode = set == -2 ? GlCalls::kSelectMode : GlCalls::kRenderMode;
    if (set < 0)
        set = prv_SetList()->GetCurrentSet(&subset);
    else if (subset < 0)
        subset = 0;
    GlCalls& gl = GlCalls::Current();
    // LoadName replaces the top of the name stack, so one name has to be pushed before the
    // widgets, the paths and the performers can load theirs. The push happens even when groups are
    // hidden for that reason.
    gl.PushName(kGroupOutline);
    if (GetCurrentDisplaySettings().GetShowGroups())
        DrawGroups(mode);
    if (GetWindowServices().GetToolMode() == kPerformerMode && selection.GetSize() > 1 && showSelectionWidgets)
    {
        gl.LoadName(kExpandWidget);
        expandWidget.Draw(mode);
        gl.LoadName(kRotateWidget);
        rotateWidget.Draw(mode, true);
    }
    DrawPaths(mode, set, subset);
    // While S is held the performers step aside: nothing of them is drawn or pickable.
    if (zeq::keystate::IsKeyDown('S'))
    {
        // Only the outer name is on the stack at this point, so one pop balances it. The normal
        // exit needs two because the performer index adds a second level.
        gl.PopName();
        return;
    }
    gl.LoadName(kPerformerName);
    // The 0 is a placeholder that the loop overwrites with each performer's index.
    gl.PushName(0);
    // Picking keeps a name per performer; rendering draws the markers together.
    queuingMarkers = mode == GlCalls::kRenderMode;
    // Rendering draws the figures of one pose together too.
    if (queuingMarkers)
        GetFigureServices().QueueFigures();
    // The slot index doubles as the pick name, and the click, hover and drag code uses it to index
    // performers again. An empty slot is skipped without renumbering the ones after it.
    for (int i = 0; i < static_cast<int>(performers.size()); ++i)
    {
        Performer* performer = performers[static_cast<size_t>(i)].get();
        if (performer == nullptr)
        {
            ZLOG_ERROR("PerformerListSingleton::DrawAllPerformers", "PLS::DrawAllPerformers performer doesn't exist!: %i",
                       i);
            continue;
        }
        gl.LoadName(static_cast<unsigned>(i));
        if (performer->IsVisible())
            performer->Draw(mode, -1, -1);
    }
    if (queuingMarkers)
    {
        // The flag covers the loop only and is cleared before the queues are drawn, so it is down
        // again by the time the function returns.
        queuingMarkers = false;
        GetFigureServices().DrawQueuedFigures();
        GetWindowServices().DrawQueuedPerformerMarkers();
    }
    gl.PopName();
    gl.PopName();
}

// Draws each group as a chain of lines through its members. A hit carries four names:
// kGroupOutline, the list, the group's index in that list and the segment. For example 1081, 1, 3,
// 0 is the first segment of group 3 in the current subset's list.
void PerformerListSingleton::DrawGroups(int)
{
    GlCalls& gl = GlCalls::Current();
    Subset* subset = nullptr;
    if (DrillSet* current = prv_SetList()->GetDrillSetAt(-1))
        subset = current->GetSubset(-1);
    // List 0 holds the performer list's own groups and list 1 those of the current subset.
    // ProcessMouseHits decodes the second name by the same order, so the two must change together.
    // Without a current set the second entry is null and the inner loop does not run.
    Groups* lists[2] = {&performerGroups, subset ? &subset->GetPerformerGroups() : nullptr};
    float height = 0.7f;
    gl.PushName(0);
    for (unsigned i = 0; i < 2; ++i)
    {
        gl.LoadName(i);
        gl.PushName(0);
        Groups* list = lists[i];
        for (int j = 0; list && j < list->GetNumberOfGroups(); ++j)
        {
            Group* group = list->GetGroupAt(j);
            // Skipped groups keep their index, since the name loaded below is j and not a count of
            // drawn groups. The size test also ensures that there is a member 0 to start the chain
            // from.
            if (group == nullptr || group->GetName() == "SELECTION2" || group->GetName() == "COPY" ||
                group->GetSize() == 0)
                continue;
            std::shared_ptr<Performer> previous = group->GetPerformerAt(0);
            if (!previous)
            {
                ZLOG_ERROR("PerformerListSingleton::DrawGroups", "PLS::DrawGroups: Performer doesn't exist");
                continue;
            }
            gl.LoadName(static_cast<unsigned>(j));
            // Each group gets its own height so that overlapping outlines do not share a depth.
            // The first lies at 0.65, the next at 0.60, and the count runs on from the first list
            // into the second.
            height -= 0.05f;
            const VECTOR4 colour = group->GetColour();
            gl.Color4f(colour.v[0], colour.v[1], colour.v[2], colour.v[3]);
            // The outline under the mouse is drawn twice as wide. ProcessHoverHits stores the list
            // and group index compared here, and its reset value of -1 matches no list.
            gl.LineWidth(hoveredGroup[0] == static_cast<int>(i) && hoveredGroup[1] == j ? 8.0f : 4.0f);
            gl.PushMatrix();
            // The vertices are member positions taken as they are, so the transform in force is
            // set aside for the chain and restored by PopMatrix.
            gl.LoadIdentity();
            gl.PushName(0);
            // A group of n members has n - 1 segments, so a group with a single member draws no
            // line.
            for (int k = 0; k + 1 < group->GetSize(); ++k)
            {
                std::shared_ptr<Performer> next = group->GetPerformerAt(k + 1);
                if (!next)
                {
                    ZLOG_ERROR("PerformerListSingleton::DrawGroups", "PLS::DrawGroups: Performer doesn't exist");
                    // The start point stays where it was, so the chain bridges the gap: with
                    // members A, missing, C, one line runs from A to C.
                    continue;
                }
                gl.LoadName(static_cast<unsigned>(k));
                const VECTOR3& a = previous->GetPosition();
                const VECTOR3& b = next->GetPosition();
                gl.Begin(GlCalls::Primitive::Lines);
                gl.Vertex3f(a.v[0], a.v[1], height);
                gl.Vertex3f(b.v[0], b.v[1], height);
                gl.End();
                previous = next;
            }
            gl.PopName();
            gl.PopMatrix();
        }
        gl.PopName();
    }
    gl.PopName();
}

// Handles a press. The names are kept in selectionNames because MouseInput reads them on every
// step of the drag that follows, and EndMouseDrag clears them, so a press has to come before a
// drag.
void PerformerListSingleton::ProcessMouseHits(int count, const int* names)
{
    using namespace pls_picking;
    // A null array or a count of zero or less gives an empty range, which also drops the names of
    // the previous press.
    selectionNames.assign(names, names + (count > 0 && names ? count : 0));
    if (selectionNames.empty())
        return;
    int subset = 0;
    const int set = prv_SetList()->GetCurrentSet(&subset);
    WindowServices& windows = GetWindowServices();
    switch (static_cast<unsigned>(selectionNames[0]))
    {
    case kPerformerName:
    {
        if (selectionNames.size() < 2 || selectionNames[1] < 0 ||
            selectionNames[1] >= static_cast<int>(performers.size()))
            break;
        const std::string name = performers[static_cast<size_t>(selectionNames[1])]->GetName();
        pickedName = name;
        if (zeq::keystate::IsOnlyCtrlDown())
        {
            if (selection.HasMember(name))
            {
                RemoveFromSelection(name);
                // With the names gone, the rest of this press has nothing to drag, so the
                // performer just deselected stays where it is.
                selectionNames.clear();
            }
            else
                AddToSelection(name, false);
        }
        else if (!selection.HasMember(name))
            AddToSelection(name, true);
        break;
    }
    case kRotateWidget:
    {
        wxString text;
        rotateWidget.GetAngleText(text);
        prv_SetList()->SetPerformerInfoText(text);
        break;
    }
    case kExpandWidget:
        // DragExpand scales from what is saved here, so this has to run on the press, before the
        // first drag step.
        BeginExpand();
        break;
    case kNextPath:
    case kPreviousPath:
    {
        const bool next = selectionNames[0] == static_cast<int>(kNextPath);
        if (selectionNames.size() < 3 || selectionNames[1] < 0 ||
            selectionNames[1] >= static_cast<int>(performers.size()))
        {
            ZLOG_ERROR("PerformerListSingleton::ProcessMouseHits",
                       "PLS::ProcessMouseHits PREV_PATH_TOGGLE performer doesn't exist %i",
                       selectionNames.size() > 1 ? selectionNames[1] : -1);
            return;
        }
        const std::shared_ptr<Performer> performer = performers[static_cast<size_t>(selectionNames[1])];
        // The next path is edited under the current set and subset. For the previous path,
        // FindMotionObject replaces both with the place where the motion leading here is stored.
        int pathSet = set;
        int pathSubset = subset;
        if (!next)
        {
            int motionIndex = 0;
            if (!performer->FindMotionObject(set, subset, &pathSet, &pathSubset, &motionIndex) ||
                !performer->GetSetData(pathSet))
            {
                ZLOG_ERROR("PerformerListSingleton::ProcessMouseHits",
                           "PLS::ProcessMouseHits PREV_PATH_TOGGLE set data doesn't exist %i", pathSet);
                return;
            }
        }
        if (windows.GetToolId() != kPathsTool)
        {
            windows.SetTool(kPathsTool);
            // The tool id is read again because SetTool can fail. In that case no target is set
            // and no undo step is made.
            if (windows.GetToolId() != kPathsTool)
            {
                if (next)
                    ZLOG_WARNING("PerformerListSingleton::ProcessMouseHits",
                                 "PLS::ProcessMouseHits:Next_Path - Opening PathMode tool failed.");
                else
                    ZLOG_WARNING("PerformerListSingleton::ProcessMouseHits",
                                 "PLS::ProcessMouseHits:Previous_Path - Opening PathMode tool failed.");
                return;
            }
        }
        windows.SetPathToolTarget(performer->GetName(), pathSet, pathSubset);
        auto* group = new PerformerGroup("tempUAChangeGroup");
        group->SetShouldPop(false);
        group->AddMember(performer);
        auto* action = new UAChangePath(pathSet, pathSubset, group);
        // The group exists only to build the action, so UAChangePath has to take what it needs
        // from it during construction.
        delete group;
        if (UndoSingleton* undo = UndoSingleton::Instance())
        {
            undo->AddUndo(action);
            action->StepDone();
        }
        else
            delete action;
        // A path click has added its own undo action, so it leaves before the press is recorded
        // below.
        return;
    }
    case kGroupOutline:
    {
        if (selectionNames.size() < 3)
            break;
        Subset* current = nullptr;
        if (DrillSet* drillSet = prv_SetList()->GetDrillSetAt(-1))
            current = drillSet->GetSubset(-1);
        // Any list number other than 0 is read as the current subset's list, which may be absent.
        // The lookup then yields no group and the selection is unchanged.
        Groups* list = selectionNames[1] == 0 ? &performerGroups : (current ? &current->GetPerformerGroups() : nullptr);
        if (Group* group = list ? list->GetGroupAt(selectionNames[2]) : nullptr)
        {
            AddGroupToSelection(group, !zeq::keystate::IsOnlyCtrlDown());
            selectedGroupName = group->GetName();
            selection.SetTransient(false);
        }
        break;
    }
    default:
        break;
    }
    // The press records its step tentatively: a release that moved nothing takes it back.
    if (count > 0)
        prv_RecordPressForUndo();
}

void PerformerListSingleton::SetPickedName(const std::string& name)
{
    pickedName = name;
}

// Handles the mouse passing over the field. The hits go into hoverNames, apart from
// selectionNames, so hovering does not disturb the names a running drag depends on. The
// highlighted group is reset first, so it lasts only as long as the hits keep naming it.
void PerformerListSingleton::ProcessHoverHits(int count, const int* names, bool leftHeld)
{
    using namespace pls_picking;
    hoverNames.assign(names, names + (count > 0 && names ? count : 0));
    hoveredGroup[0] = hoveredGroup[1] = -1;
    if (hoverNames.empty())
        return;
    if (hoverNames[0] == static_cast<int>(kPerformerName) && hoverNames.size() > 1 && hoverNames[1] >= 0 &&
        hoverNames[1] < static_cast<int>(performers.size()))
    {
        const std::shared_ptr<Performer>& performer = performers[static_cast<size_t>(hoverNames[1])];
        // Holding Shift and the left button sweeps performers into the selection. The sweep only
        // adds, so passing over a selected performer again does not deselect it.
        if (zeq::keystate::IsShiftDown() && leftHeld)
        {
            if (!selection.HasMember(performer->GetName()))
                AddToSelection(performer->GetName(), false);
        }
        else
            KeyHintRegistry::Instance()->SetContext(_("Performer"), wxString::FromUTF8(performer->GetTag().c_str()));
    }
    else if (hoverNames[0] == static_cast<int>(kGroupOutline) && hoverNames.size() > 2)
    {
        // In group mode the hover is passed to the group tool and hoveredGroup stays at -1, so
        // DrawGroups widens no outline.
        if (GetWindowServices().GetToolMode() == kGroupMode)
            GetWindowServices().SetGroupToolHover(true);
        else
        {
            hoveredGroup[0] = static_cast<std::int16_t>(hoverNames[1]);
            hoveredGroup[1] = static_cast<std::int16_t>(hoverNames[2]);
        }
    }
}

// Also withdraws the hover flag that ProcessHoverHits gives the group tool.
void PerformerListSingleton::ClearHover()
{
    hoverNames.clear();
    hoveredGroup[0] = hoveredGroup[1] = -1;
    if (GetWindowServices().GetToolMode() == pls_picking::kGroupMode)
        GetWindowServices().SetGroupToolHover(false);
}

// Performs one drag step for whatever ProcessMouseHits stored on the press. The first name selects
// the action and the second says which performer or widget handle is held.
void PerformerListSingleton::MouseInput(double x, double y)
{
    using namespace pls_picking;
    if (selectionNames.empty())
    {
        ZLOG_ERROR("PerformerListSingleton::MouseInput", "PLS::MouseInput selectionNames is empty.");
        return;
    }
    // Positions are edited only at the very start of a subset, at count 0. A group outline can be
    // clicked but not dragged.
    if (prv_SetList()->GetCurrentCountInSubset() != 0 || selectionNames[0] == static_cast<int>(kGroupOutline))
        return;
    const VECTOR3 p(static_cast<float>(x), static_cast<float>(y), 0.0f);
    int subset = 0;
    const int set = prv_SetList()->GetCurrentSet(&subset);
    WindowServices& windows = GetWindowServices();
    // Dragging a path handle needs no selected performer, so an empty selection ends the step only
    // when the path tool is not active.
    if (!selection.IsEmpty())
        AddGroupToSubset(set, subset, prv_SetList()->GetCurrentCount(), &selection);
    else if (windows.GetToolId() != kPathsTool)
        return;
    const int handle = selectionNames.size() > 1 ? selectionNames[1] : -1;
    switch (static_cast<unsigned>(selectionNames[0]))
    {
    case kRotateWidget:
    {
        RotateWidget(p, static_cast<unsigned>(handle));
        UpdateSelectionWidgets(false, handle != static_cast<int>(kRotateCentre));
        wxString text;
        rotateWidget.GetAngleText(text);
        prv_SetList()->SetPerformerInfoText(text);
        break;
    }
    case kExpandWidget:
    {
        DragExpand(prv_SetList()->GetFieldGeometry().SnapToGrid(p), handle);
        // The zero delta shifts nobody. The call is made for the rest of MoveSelectionBy, which
        // detaches the members from their forms and tidies the bull pen.
        MoveSelectionBy(VECTOR3(0.0f, 0.0f, 0.0f));
        UpdateSelectionWidgets(false, true);
        wxString text;
        expandWidget.GetScaleText(text);
        prv_SetList()->SetPerformerInfoText(text);
        break;
    }
    case kPerformerName:
    {
        if (handle < 0 || handle >= static_cast<int>(performers.size()))
        {
            ZLOG_ERROR("PerformerListSingleton::MouseInput", "PLS::MouseInput::PERFORMER performer %i doesn't exist",
                       handle);
            return;
        }
        const VECTOR3 snapped = prv_SetList()->GetFieldGeometry().SnapToGrid(p);
        const VECTOR3 at = performers[static_cast<size_t>(handle)]->GetPositionAtSubset(set, subset);
        // The offset is measured from the held performer, so that one lands on the grid point and
        // the others keep their distance to it. If it stands at (3, 5) and the mouse snaps to (4,
        // 7), the whole selection moves by (1, 2).
        MoveSelectionBy(VECTOR3(snapped.v[0] - at.v[0], snapped.v[1] - at.v[1], snapped.v[2] - at.v[2]));
        UpdateFormsUnderPoint(p);
        break;
    }
    case kNextPath:
    case kPreviousPath:
    {
        if (handle < 0 || handle >= static_cast<int>(performers.size()))
            return;
        const std::shared_ptr<Performer>& performer = performers[static_cast<size_t>(handle)];
        int pathSet = set;
        // At the first subset the path leading here belongs to the set before, so in set 5, subset
        // 0, the edit goes to set 4. In later subsets it stays within the current set.
        if (selectionNames[0] == static_cast<int>(kPreviousPath) && subset == 0)
            pathSet = set - 1;
        const int rest = static_cast<int>(selectionNames.size()) - 2;
        // The first two names, the path kind and the performer index, are used up here and the
        // performer receives the rest. The check on handle guarantees at least two names, so the
        // remaining count cannot be negative.
        performer->MouseInput(pathSet, rest, selectionNames.data() + 2, p);
        performer->MoveToSubsetStart(set, subset);
        break;
    }
    default:
        break;
    }
}

void PerformerListSingleton::EndMouseDrag()
{
    // This comes before the early return because a click that deselected a performer has no names
    // left but did record a step.
    prv_WithdrawUnchangedPress();
    if (selectionNames.empty() || prv_SetList()->GetCurrentCountInSubset() != 0)
        return;
    if (selectionNames[0] == static_cast<int>(pls_picking::kExpandWidget))
        EndExpand();
    selectionNames.clear();
}

int PerformerListSingleton::GetSelectedCount()
{
    return selection.GetSize();
}

// Draws the dashed rubber band between the press point and the latest mouse point. The two are
// opposite corners and the loop visits the corners in turn, so the drag may go in any direction.
void PerformerListSingleton::DrawSelectionSquare()
{
    GlCalls& gl = GlCalls::Current();
    gl.LineWidth(3.0f);
    gl.Color3f(1.0f, 0.7f, 0.7f);
    // The pattern alternates set and clear bits, and the factor 5 stretches each bit to five
    // pixels, giving dashes and gaps of equal length.
    gl.LineStipple(5, 0x5555);
    gl.EnableLineStipple(true);
    const VECTOR3& a = mouseDownPoint;
    const VECTOR3& b = lastMousePoint;
    gl.Begin(GlCalls::Primitive::LineLoop);
    gl.Vertex3f(a.v[0], a.v[1], 0.0f);
    gl.Vertex3f(a.v[0], b.v[1], 0.0f);
    gl.Vertex3f(b.v[0], b.v[1], 0.0f);
    gl.Vertex3f(b.v[0], a.v[1], 0.0f);
    gl.End();
    // Stippling is lasting GL state and would make later lines dashed as well.
    gl.EnableLineStipple(false);
}

// Moves the selected performers and all three selection widgets by the same delta, so the handles
// stay in place around the performers. With nothing selected the widgets do not move either.
void PerformerListSingleton::MoveSelectionBy(const VECTOR3& delta)
{
    if (selection.IsEmpty())
        return;
    int subset = 0;
    const int set = prv_SetList()->GetCurrentSet(&subset);
    std::vector<PerformerRef> refs;
    for (int i = 0; i < selection.GetSize(); ++i)
        if (std::shared_ptr<Performer> performer = selection.GetPerformerAt(i))
            refs.emplace_back(performer);
    // All members are detached in one batch before the first of them moves.
    DetachFromForms(refs, set, subset);
    for (int i = 0; i < selection.GetSize(); ++i)
        if (std::shared_ptr<Performer> performer = selection.GetPerformerAt(i))
            performer->MoveBy(delta, set, subset);
    rotateWidget.MoveBy(delta);
    expandWidget.MoveBy(delta);
    slantWidget.MoveBy(delta);
    prv_TidyBullPen();
}

// Dragging the centre handle shifts the selection along with the pivot, and any other handle turns
// the members about it. Both cases end in the widget's Drag, but only turning collects positions
// to write back, so for the centre the last loop has nothing to do.
void PerformerListSingleton::RotateWidget(const VECTOR3& point, unsigned handle)
{
    int subset = 0;
    const int set = prv_SetList()->GetCurrentSet(&subset);
    VECTOR3 p = point;
    std::vector<VECTOR3> positions;
    std::vector<std::shared_ptr<Performer>> members;
    if (handle == pls_picking::kRotateCentre)
    {
        p = prv_SetList()->GetFieldGeometry().SnapToGrid(point);
        UpdateFormsUnderPoint(p);
        // With only Ctrl held the performers stay put and the drag affects just the widget.
        // Otherwise a centre at (2, 3) dragged to (4, 3) moves the selection by (2, 0).
        if (!zeq::keystate::IsOnlyCtrlDown())
        {
            const VECTOR2 centre = rotateWidget.GetCentre();
            MoveSelectionBy(VECTOR3(p.v[0] - centre.v[0], p.v[1] - centre.v[1], 0.0f));
        }
    }
    else
    {
        for (int i = 0; i < selection.GetSize(); ++i)
        {
            std::shared_ptr<Performer> performer = selection.GetPerformerAt(i);
            if (!performer)
            {
                ZLOG_WARNING("PerformerListSingleton::RotateWidget", "PLS::RotateWidget performer doesn't exist: %i", i);
                // A missing member is left out of both vectors, so members[i] and positions[i]
                // always belong together.
                continue;
            }
            members.push_back(performer);
            positions.push_back(performer->GetPositionAtSubset(set, subset));
        }
        MoveSelectionBy(VECTOR3(0.0f, 0.0f, 0.0f));
    }
    std::vector<VECTOR3*> pointers;
    // The pointers refer to the elements of positions, so that vector must not grow between here
    // and the write-back.
    for (VECTOR3& position : positions)
        pointers.push_back(&position);
    rotateWidget.Drag(p, static_cast<int>(handle), &pointers);
    for (size_t i = 0; i < members.size(); ++i)
    {
        members[i]->SetPositionFromVector(positions[i], set, subset);
        members[i]->MoveToSubsetStart(set, subset);
    }
}

// Saves the widget's corners and the members' positions as the base for the whole drag. Each step
// scales from this base and not from the previous step, so dragging out to 200% and back does not
// compound.
void PerformerListSingleton::BeginExpand()
{
    int subset = 0;
    const int set = prv_SetList()->GetCurrentSet(&subset);
    expandWidget.SaveCorners();
    expandStartPositions.clear();
    for (int i = 0; i < selection.GetSize(); ++i)
        if (std::shared_ptr<Performer> performer = selection.GetPerformerAt(i))
            expandStartPositions.push_back(performer->GetPositionAtSubset(set, subset));
    prv_SetList()->SetPerformerInfoText(wxS("x: 100%  y: 100%"));
}

// Scales a copy of the start positions through the widget and writes the results to the members,
// leaving the base untouched for the next step.
void PerformerListSingleton::DragExpand(const VECTOR3& point, int handle)
{
    int subset = 0;
    const int set = prv_SetList()->GetCurrentSet(&subset);
    std::vector<VECTOR3> scaled = expandStartPositions;
    std::vector<VECTOR3*> pointers;
    for (VECTOR3& position : scaled)
        pointers.push_back(&position);
    expandWidget.Drag(point, handle, &pointers, true);
    size_t next = 0;
    // Missing members are skipped just as in BeginExpand, so the nth position goes back to the
    // member it came from. This relies on the selection keeping its members and order during the
    // drag. Without saved positions nothing is written.
    for (int i = 0; i < selection.GetSize() && next < scaled.size(); ++i)
        if (std::shared_ptr<Performer> performer = selection.GetPerformerAt(i))
        {
            performer->SetPositionFromVector(scaled[next++], set, subset);
            performer->MoveToSubsetStart(set, subset);
        }
}

void PerformerListSingleton::EndExpand()
{
    expandStartPositions.clear();
}
