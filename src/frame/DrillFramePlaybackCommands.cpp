// The playback commands and the small moves through the drill: play and stop, play all, the speed
// and loop check items, the next and previous count and the switch of the edit target.
#include <wx/menu.h>
#include <wx/tglbtn.h>

#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/CommandIds.h"
#include "foundation/ToolModeIds.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "tools/ToolSingleton.h"

namespace frame_playback_commands
{
using zeq::tool_id::kPerformerMode;
using zeq::tool_id::kFormMode;
} // namespace frame_playback_commands

void DrillFrame::OnCommandMisc(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case zeq::command_id::kNextCount:
        // The set list scrolls its time model along.
        setList->MoveToNextCount();
        RefreshDrillView();
        break;
    case zeq::command_id::kPreviousCount:
        setList->MoveToPreviousCount();
        RefreshDrillView();
        break;
    case zeq::command_id::kTogglePlayback:
        if (performerList->IsPlaying())
            performerList->StopPlayback();
        else
            performerList->StartPlayback();
        break;
    case zeq::command_id::kSwitchToolMode: {
        // Handled by OnToolMode once this handler has returned.
        const int mode = prv_ToolMode() == frame_playback_commands::kPerformerMode
                             ? frame_playback_commands::kFormMode
                             : frame_playback_commands::kPerformerMode;
        auto* toggle = new wxCommandEvent(wxEVT_TOGGLEBUTTON, mode);
        toggle->SetEventObject(this);
        GetEventHandler()->QueueEvent(toggle);
        break;
    }
    case zeq::command_id::kToggleFormsKey:
        OnToggleForms(event);
        break;
    default:
        // kClearRecentProductions is bound by the document commands themselves.
        break;
    }
}

void DrillFrame::OnPlayRange(wxCommandEvent&)
{
    performerList->StartPlayback();
    UpdateView();
}

void DrillFrame::OnPlayAll(wxCommandEvent& event)
{
    // The whole drill, from the first set to the last, with or without a timeline on screen.
    TimelineModel& timeline = setList->GetTimelineModel();
    timeline.PushPlaybackRange();
    const int pushedDepth = timeline.GetPlaybackRangeStackSize();
    PlaybackRange& range = timeline.GetActivePlaybackRangeRef();
    range.SetStart(DrillLocation(1, 0, 0));
    range.SetEnd(DrillLocation(setList->GetNumberOfSets(), 0, 0));
    timeline.LockPlaybackRange(PlaybackRange::kStart, true);
    timeline.LockPlaybackRange(PlaybackRange::kEnd, true);
    OnPlayRange(event);
    // Playback that did not start leaves no range behind for a stop to drop.
    if (!performerList->IsPlaying() && timeline.GetPlaybackRangeStackSize() == pushedDepth)
        timeline.PopPlaybackRange();
}

void DrillFrame::OnStopPlayback(wxCommandEvent&)
{
    performerList->StopPlayback();
    TimelineModel& timeline = setList->GetTimelineModel();
    if (timeline.IsRecordingSetTimes())
        timeline.ApplySetTimes();
    UpdateView();
}

// A press of a speed or loop item (or its key) flips the speed or the loop as they stand, not the
// item's check mark, which shows them only as its menu last opened: the mark follows.
void DrillFrame::OnSpeedToggle(wxCommandEvent& event)
{
    const bool tortoise = event.GetId() == zeq::command_id::kTortoiseSpeed;
    const int wanted = tortoise ? 1 : 2;
    const int mode = performerList->GetSpeedMode() == wanted ? 0 : wanted;
    setList->GetTimelineModel().SetSpeedToggles(mode == 1 ? 0 : mode == 2 ? 1 : 2);
    performerList->SetPlaybackSpeedMode(mode);
    if (wxMenuBar* bar = GetMenuBar())
    {
        bar->Check(zeq::command_id::kTortoiseSpeed, mode == 1);
        bar->Check(zeq::command_id::kHareSpeed, mode == 2);
    }
}

void DrillFrame::OnLoopToggle(wxCommandEvent&)
{
    TimelineModel& timeline = setList->GetTimelineModel();
    const bool on = !timeline.IsLoopPlaybackOn();
    timeline.SetLoopPlayback(on);
    if (wxMenuBar* bar = GetMenuBar())
        bar->Check(zeq::command_id::kLoopPlayback, on);
}
