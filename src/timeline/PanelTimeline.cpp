#include "timeline/PanelTimeline.h"

#include "drill/DrillSetListSingleton.h"
#include "platform/NotBuiltYet.h"
#include "timeline/DrillMediaCtrl.h"

PanelTimeline::PanelTimeline()
{
    model.SetHooks(this);
    model.Reset();
}

PanelTimeline::PanelTimeline(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    model.SetHooks(this);
    model.Reset();
}

PanelTimeline::~PanelTimeline()
{
    model.ClearEventTallies();
    model.SetHooks(nullptr);
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    if (setList->GetTimeline() == this)
        setList->SetTimelinePanel(nullptr);
}

// ---- The music player ----

bool PanelTimeline::LoadMusic(const wxString& path)
{
    return DrillMediaCtrl::Instance()->Load(path);
}

void PanelTimeline::UnloadMusic()
{
    DrillMediaCtrl::Unload();
}

bool PanelTimeline::IsMusicLoaded()
{
    return DrillMediaCtrl::Instance()->IsLoaded();
}

wxString PanelTimeline::GetMusicPath()
{
    return DrillMediaCtrl::Instance()->GetPath();
}

// ---- The strip ----

void PanelTimeline::RepaintStrip()
{
    if (!GetHandle())
        return;
    Refresh(false);
    Update();
}

void PanelTimeline::RepaintPlayHeadBand()
{
    if (GetHandle())
        RefreshRect(wxRect(0, 18, GetClientSize().x, 18), false);
}

int PanelTimeline::GetStripWidth()
{
    return GetHandle() ? GetClientSize().x : 0;
}

int PanelTimeline::GetPanelWidth()
{
    return GetHandle() ? GetSize().x : 0;
}

bool PanelTimeline::IsStripPanning()
{
    NOT_BUILT_YET("PanelTimeline::IsStripPanning");
}

// ---- The controls ----

void PanelTimeline::ShowTimelineLock(bool)
{
    NOT_BUILT_YET_VOID("PanelTimeline::ShowTimelineLock");
}

void PanelTimeline::ShowLoopPlayback(bool)
{
    NOT_BUILT_YET_VOID("PanelTimeline::ShowLoopPlayback");
}

void PanelTimeline::ShowSpeedToggles(int)
{
    NOT_BUILT_YET_VOID("PanelTimeline::ShowSpeedToggles");
}

void PanelTimeline::ShowPlaying(bool)
{
    NOT_BUILT_YET_VOID("PanelTimeline::ShowPlaying");
}

void PanelTimeline::EnablePlaybackControls(bool)
{
    NOT_BUILT_YET_VOID("PanelTimeline::EnablePlaybackControls");
}
