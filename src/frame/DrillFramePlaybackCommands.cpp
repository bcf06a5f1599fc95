// The playback commands and the small moves through the drill: play and stop, play all, the speed
// and loop check items, the next and previous count and the switch of the edit target.
#include <wx/tglbtn.h>

#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "timeline/PanelTimeline.h"
#include "tools/ToolSingleton.h"

namespace frame_playback_commands
{
constexpr int kPerformerMode = 1101;
constexpr int kFormMode = 1102;
} // namespace frame_playback_commands

void DrillFrame::OnCommandMisc(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case 1026:
        setList->MoveToNextCount();
        if (panelTimeline)
            panelTimeline->AutoScroll();
        RefreshDrillView();
        break;
    case 1027:
        setList->MoveToPreviousCount();
        if (panelTimeline)
            panelTimeline->AutoScroll();
        RefreshDrillView();
        break;
    case 1030:
        if (performerList->IsPlaying())
            performerList->StopPlayback();
        else
            performerList->StartPlayback();
        break;
    case 1031: {
        // Handled by OnToolMode once this handler has returned.
        const int mode = prv_ToolMode() == frame_playback_commands::kPerformerMode
                             ? frame_playback_commands::kFormMode
                             : frame_playback_commands::kPerformerMode;
        auto* toggle = new wxCommandEvent(wxEVT_TOGGLEBUTTON, mode);
        toggle->SetEventObject(this);
        GetEventHandler()->QueueEvent(toggle);
        break;
    }
    case 16031:
        OnToggleForms(event);
        break;
    default:
        // 16027 (clear the recent productions) is bound by the document commands themselves.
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
    PanelTimeline* timeline = setList->GetTimeline();
    if (!timeline)
    {
        OnPlayRange(event);
        return;
    }
    timeline->PushPlaybackRange();
    const int pushedDepth = timeline->GetModel().GetPlaybackRangeStackSize();
    PlaybackRange& range = timeline->GetActivePlaybackRangeRef();
    range.SetStart(DrillLocation(1, 0, 0));
    range.SetEnd(DrillLocation(setList->GetNumberOfSets(), 0, 0));
    timeline->LockPlaybackRange(0, true);
    timeline->LockPlaybackRange(1, true);
    OnPlayRange(event);
    // Playback that did not start leaves no range behind for a stop to drop.
    if (!performerList->IsPlaying() && timeline->GetModel().GetPlaybackRangeStackSize() == pushedDepth)
        timeline->PopPlaybackRange();
}

void DrillFrame::OnStopPlayback(wxCommandEvent&)
{
    performerList->StopPlayback();
    if (panelTimeline && panelTimeline->IsRecordingSetTimes())
        panelTimeline->ApplySetTimes();
    UpdateView();
}

void DrillFrame::OnSpeedToggle(wxCommandEvent& event)
{
    const bool tortoise = event.GetId() == 1219;
    int toggles = 2;
    int mode = 0;
    if (event.IsChecked())
    {
        toggles = tortoise ? 0 : 1;
        mode = tortoise ? 1 : 2;
    }
    if (panelTimeline)
        panelTimeline->SetSpeedToggles(toggles);
    performerList->SetPlaybackSpeedMode(mode);
}

void DrillFrame::OnLoopToggle(wxCommandEvent& event)
{
    if (panelTimeline)
        panelTimeline->SetLoopPlayback(event.IsChecked());
}
