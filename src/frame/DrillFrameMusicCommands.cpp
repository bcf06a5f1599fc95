// The music commands: loading the current production's music and opening the sync-to-music
// dialog, and the media events of the music control window.
#include <wx/filedlg.h>
#include <wx/mediactrl.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/ProductionInfo.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/Header.h"
#include "frame/DrillFrame.h"
#include "frame/MusicFileChoice.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "timeline/DrillMediaCtrl.h"
#include "timeline/PanelTimeline.h"

void DrillFrame::OnLoadMedia(wxCommandEvent&)
{
    performerList->StopPlayback();
    const wxString path = ChooseMusicFileToOpen(this);
    if (path.empty())
    {
        ZLOG_STATUS("DrillFrame::OnLoadMedia", "DrillFrame::OnLoadMedia User canceled.");
        return;
    }
    bool loaded = false;
    {
        PromptBusyScope busy;
        ZLOG_STATUS("DrillFrame::OnLoadMedia", "DrillFrame::OnLoadMedia Media Path: %s", path);
        loaded = DrillMediaCtrl::Instance()->Load(path);
    }
    if (loaded)
    {
        if (ProductionInfo* production = GetProductionInfo())
            production->SetCurrentMusicPath(path);
        ZLOG_STATUS("DrillFrame::OnLoadMedia", "DrillFrame::OnLoadMedia Media Loaded successfully");
        return;
    }
    ZLOG_STATUS("DrillFrame::OnLoadMedia", "DrillFrame::OnLoadMedia Media Not loaded successfully");
    // The stored path stays: the drill still names the music it had.
    TimelineModel::ReportUnopenableMusic(path);
}

void DrillFrame::OnSyncMusic(wxCommandEvent&)
{
    // The dialog plays the music itself and records the set times, which the playing drill runs
    // on: playback stops first, where it has reached.
    if (performerList->IsPlaying())
        performerList->StopPlayback();
    if (PanelTimeline* timeline = PanelTimeline::GetShown())
        timeline->SyncMusic();
}

void DrillFrame::OnMediaLoaded(wxMediaEvent&)
{
    DrillMediaCtrl* player = DrillMediaCtrl::Instance();
    player->SetLoaded(true);
    player->Stop();
    ZLOG_STATUS("DrillFrame::OnMediaLoaded", "DrillFrame::OnMediaLoaded OnMediaLoaded");
    // The music control is never a place for the keyboard: it hides and the frame keeps the keys.
    if (wxWindow* music = FindWindow(kMusicControlId))
    {
        music->SetCanFocus(false);
        music->Hide();
        SetFocus();
    }
}

void DrillFrame::OnMediaStopped(wxMediaEvent&)
{
    DebugStream() << " MEDIA STOPPED PLAYING\n";
}
