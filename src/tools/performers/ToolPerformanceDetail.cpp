/*
 * Turns drags of a rotate handle into upper-body facing events for the selected performers. The
 * constructor collapses the timeline's playback range onto the current location and the destructor
 * sets it back to following the sets, so the flags changed in one must be restored in the other. A
 * drag runs press, motion, release: the press drops any pending step, the first motion over a
 * selection writes the events into a new one, later motions rewrite that same step, and the
 * release hands it to the undo list.
 */
#include "tools/performers/ToolPerformanceDetail.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/PerformanceEventWriter.h"
#include "ensemble/PerformanceSpread.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/PlaybackRange.h"
#include "ensemble/TimelineModel.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"
#include "tools/performers/ToolPDPanel.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"

namespace toolperformancedetail_detail
{
// Asked for afresh by the constructor and the destructor, so the tool keeps no pointer into the
// timeline model while it is open.
PlaybackRange* MemberRange()
{
    return &DrillSetListSingleton::Instance()->GetTimelineModel().GetPlaybackRange();
}
} // namespace toolperformancedetail_detail

ToolPerformanceDetail::ToolPerformanceDetail() : Tool(false), rotateWidget(0.0)
{
    PlaceRotateWidget(true);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    if (PlaybackRange* range = toolperformancedetail_detail::MemberRange())
    {
        const DrillLocation here = sets->GetCurrentLocation();
        range->SetFollowSets(false);
        range->SetStart(here);
        range->SetEnd(here);
        range->SetAllowReversed(false);
    }
    sets->RefreshTimeline();
}

ToolPerformanceDetail::~ToolPerformanceDetail()
{
    pendingUndo.reset();
    // Brings back the selection's own handles, which CreateToolPanel hid.
    if (PerformerListSingleton* performers = PerformerListSingleton::Instance())
        performers->SetShowSelectionWidgets(true);
    if (PlaybackRange* range = toolperformancedetail_detail::MemberRange())
    {
        range->SetFollowSets(true);
        range->SetAllowReversed(true);
    }
}

ToolPanel* ToolPerformanceDetail::CreateToolPanel(wxWindow* parent)
{
    auto* detailPanel = new ToolPDPanel(parent);
    SetPanel(detailPanel);
    // Panel and tool know each other from here on, before the first display update runs.
    detailPanel->SetTool(this);
    detailPanel->UpdateToolDisplay();
    PerformerListSingleton::Instance()->SetShowSelectionWidgets(false);
    detailPanel->UpdateToolDisplay();
    return detailPanel;
}

void ToolPerformanceDetail::Draw(int glRenderMode)
{
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    if (performers->IsPlaying() || performers->GetSelection(false) == nullptr)
        return;
    GlCalls& gl = GlCalls::Current();
    // The name encloses the handle alone, so an OpenGL selection pass reports a hit on it as 820.
    // Outside selection mode OpenGL ignores the name stack, so the same path serves for drawing.
    gl.PushName(kPickName);
    rotateWidget.Draw(glRenderMode, true);
    gl.PopName();
}

bool ToolPerformanceDetail::LeftMouseDown(const VECTOR3&)
{
    // A new press starts its own drag; its step is made by the first motion, so a press released
    // without moving records nothing.
    pendingUndo.reset();
    return true;
}

void ToolPerformanceDetail::OnMouseMotion(const VECTOR3& point)
{
    // The handle has to turn first, because the facing below is built from the angle it then
    // holds.
    rotateWidget.Drag(point, WidgetRotate::kHandleTurn, nullptr);
    const CEAngleUpperBody facing(static_cast<float>(rotateWidget.GetAngle()), CEAngleUpperBody::kFacingNone);
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    if (PerformerGroup* selection = performers->GetSelection(false))
    {
        // Every motion writes the same counts again: the drag's one step keeps the events that
        // stood before its first motion and ends with the last angle.
        if (pendingUndo && pendingUndo->GetCount() > 0)
            PerformanceEventWriter::Rewrite(*pendingUndo, facing);
        else
        {
            // A pending step without entries counts as none, so a write that recorded nothing is
            // tried again in full on the next motion. The spread is read from the playback range
            // only here; later motions pass just the new facing.
            pendingUndo = std::make_unique<UAMultipleUndos>();
            PerformanceEventWriter::WriteInto(*pendingUndo, PerformanceSpread::FromPlaybackRange(selection), facing,
                                              PerformanceEventWriter::Reach::AllPerformers,
                                              PerformanceEventWriter::Delay::Placement);
        }
        DrillSetListSingleton::Instance()->RefreshTimeline();
        performers->UpdatePerformerForPlayback(-1);
    }
    if (panel != nullptr)
        panel->UpdateToolDisplay();
}

void ToolPerformanceDetail::OnMouseUp(const VECTOR3&)
{
    // release() empties pendingUndo as it gives the step away, so another mouse-up without a drag
    // pushes nothing.
    if (pendingUndo)
        UndoSingleton::Instance()->AddUndo(pendingUndo.release());
}

// The centre also stays at the origin when the selection yields no first performer. Without reset
// the handle moves but keeps its angle.
void ToolPerformanceDetail::PlaceRotateWidget(bool reset)
{
    VECTOR3 centre(0.0f, 0.0f, 0.0f);
    if (PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false))
        if (std::shared_ptr<Performer> first = selection->GetPerformerAt(0))
            centre = first->GetPosition();
    rotateWidget.SetCentre(centre);
    if (reset)
        rotateWidget.SetAngle(0.0);
}
