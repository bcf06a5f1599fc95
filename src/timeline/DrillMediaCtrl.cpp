/*
 * Passes transport calls on to the shared audio engine and starts music late when asked.
 * DelayedPlay hands a MediaThread the current ticket; the worker's check-box event comes back
 * through the event table to OnDelayedPlay, which seeks to 0 and plays only while the ticket still
 * matches and the playing flag is set. Cancelling joins the worker and then raises the ticket, so
 * a start already in the event queue is recognised as old.
 */
#include "timeline/DrillMediaCtrl.h"

#include <filesystem>
#include <system_error>

#include "ensemble/PerformerListSingleton.h"
#include "platform/Log.h"
#include "timeline/AudioEngine.h"
#include "timeline/MediaThread.h"

// clang-format off
wxBEGIN_EVENT_TABLE(DrillMediaCtrl, wxEvtHandler)
    EVT_CHAR_HOOK(DrillMediaCtrl::OnCharHook)
    EVT_CHECKBOX(MediaThread::kStartEventId, DrillMediaCtrl::OnDelayedPlay)
wxEND_EVENT_TABLE()
    // clang-format on

    DrillMediaCtrl* DrillMediaCtrl::instance = nullptr;

DrillMediaCtrl* DrillMediaCtrl::Instance()
{
    if (!instance)
        instance = new DrillMediaCtrl();
    return instance;
}

void DrillMediaCtrl::DestroyInstance()
{
    if (instance)
    {
        delete instance;
        instance = nullptr;
    }
}

DrillMediaCtrl::DrillMediaCtrl() : engine(AudioEngine::GetInstance()) {}

DrillMediaCtrl::~DrillMediaCtrl()
{
    // The worker posts to this handler: it is stopped before anything of the handler goes.
    delayedStart.reset();
    if (instance == this)
        instance = nullptr;
    if (engine)
    {
        AudioEngine::DestroyInstance();
        engine = nullptr;
    }
}

bool DrillMediaCtrl::Load(const wxString& file)
{
    // Only made absolute against the working folder, with "." and ".." resolved: a stored path
    // never expands environment variables or "~" (a leading "~" is a folder of that name).
    std::filesystem::path name(file.utf8_string());
    // Given an error code, current_path does not throw; if it fails it returns an empty path and
    // the name simply stays relative.
    std::error_code error;
    if (name.is_relative())
        name = std::filesystem::current_path(error) / name;
    // The normalising works on the text alone and does not look at the disk, so /shows/a/../b.ogg
    // becomes /shows/b.ogg even if a is a link.
    path = wxString::FromUTF8(name.lexically_normal().string());
    ZLOG_STATUS("DrillMediaCtrl::Load", "DrillMediaCtrl::Load: Filename=%s", path);
    loaded = engine->LoadFile(path);
    return loaded;
}

void DrillMediaCtrl::Unload()
{
    // Works on the pointer and not through Instance, so unloading never creates a player.
    if (!instance || !instance->loaded)
        return;
    instance->loaded = false;
    instance->path.clear();
    instance->engine->Unload();
}

bool DrillMediaCtrl::Play()
{
    return engine->Play();
}

bool DrillMediaCtrl::Pause()
{
    return engine->Pause();
}

bool DrillMediaCtrl::Stop()
{
    CancelDelayedPlay();
    return engine->Stop();
}

bool DrillMediaCtrl::Seek(std::int64_t ms)
{
    return engine->Seek(ms);
}

std::int64_t DrillMediaCtrl::Tell() const
{
    return engine->GetPosition();
}

std::int64_t DrillMediaCtrl::Length() const
{
    return engine->GetLength();
}

void DrillMediaCtrl::SetVolume(double volume)
{
    engine->SetVolume(volume);
}

double DrillMediaCtrl::GetVolume() const
{
    return engine->GetVolume();
}

int DrillMediaCtrl::GetState() const
{
    if (engine->IsPlaying())
        return 2;
    if (engine->IsPaused())
        return 1;
    return 0;
}

void DrillMediaCtrl::DelayedPlay(std::int64_t delay)
{
    // Raises the ticket before the worker copies it: from ticket 4 the new worker carries 5, and a
    // queued start with 4 is ignored.
    CancelDelayedPlay();
    playingFlag = PerformerListSingleton::Instance()->GetPlayingFlag();
    auto thread = std::make_unique<MediaThread>(this, delay, playingFlag, delayedTicket);
    // On failure the local thread object goes and delayedStart stays empty, so nothing counts as
    // pending.
    if (!thread->Run())
    {
        ZLOG_ERROR("DrillMediaCtrl::DelayedPlay", "Can't create thread!");
        return;
    }
    delayedStart = std::move(thread);
}

bool DrillMediaCtrl::IsDelayedPlayPending() const
{
    return delayedStart && delayedStart->IsWaiting();
}

void DrillMediaCtrl::CancelDelayedPlay()
{
    delayedStart.reset();
    ++delayedTicket;
}

bool DrillMediaCtrl::PlaybackRuns() const
{
    return playingFlag && playingFlag->load();
}

void DrillMediaCtrl::OnCharHook(wxKeyEvent& event)
{
    event.Skip();
}

void DrillMediaCtrl::OnDelayedPlay(wxCommandEvent& event)
{
    // Playback may have stopped, or the start been replaced, after the worker posted.
    if (event.GetExtraLong() != delayedTicket || !PlaybackRuns())
        return;
    // Spends the ticket, so each one starts the music at most once.
    ++delayedTicket;
    Seek(0);
    Play();
}
