// The music player the rest of the program talks to: one process-wide object that remembers
// whether music is loaded and from which file, owns the audio engine and forwards every transport
// call to it (times in milliseconds; states 2 playing, 1 paused, 0 stopped).
//
// It also starts the music late when playback begins before the music does: DelayedPlay leaves
// the wait to a MediaThread, which posts the start back to this handler on the GUI thread. The
// worker reads only the performer list's playing flag, through a share of it taken when the wait
// begins. A delayed start is dropped when playback stops before it is due (checked by the worker
// and again when the start is handled), when the music is stopped, when another delayed start
// replaces it, and when the player goes (the waiting worker is woken and joined first).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <wx/event.h>
#include <wx/string.h>

class AudioEngine;
class MediaThread;

class DrillMediaCtrl : public wxEvtHandler
{
public:
    static DrillMediaCtrl* Instance();
    static void DestroyInstance();

    // Makes path absolute against the working folder, with "." and ".." resolved (nothing else
    // is expanded), stores it and loads it into the engine. The result becomes IsLoaded.
    bool Load(const wxString& path);
    // When music is loaded: clears the loaded flag and the path and releases the music.
    static void Unload();
    bool IsLoaded() const { return loaded; }
    // Sets the loaded flag without touching the engine.
    void SetLoaded(bool value) { loaded = value; }
    // The normalised path of the last load (also of a failed one); empty after Unload.
    const wxString& GetPath() const { return path; }

    bool Play();
    bool Pause();
    // Stops and rewinds to 0; a delayed start still waiting is dropped.
    bool Stop();
    bool Seek(std::int64_t ms);
    std::int64_t Tell() const;
    std::int64_t Length() const;
    void SetVolume(double volume);
    double GetVolume() const;
    int GetState() const;

    // Plays the music from 0 once delay milliseconds have passed, if playback still runs then.
    void DelayedPlay(std::int64_t delay);
    // Whether a delayed start is still waiting for its time.
    bool IsDelayedPlayPending() const;

private:
    DrillMediaCtrl();
    ~DrillMediaCtrl() override;

    void OnCharHook(wxKeyEvent& event);
    void OnDelayedPlay(wxCommandEvent& event);
    // Drops the waiting delayed start, if any, and any start already posted.
    void CancelDelayedPlay();
    bool PlaybackRuns() const;

    bool loaded = false;
    wxString path;
    AudioEngine* engine = nullptr;
    // The performer list's playing flag, as shared with the waiting worker.
    std::shared_ptr<const std::atomic<bool>> playingFlag;
    std::unique_ptr<MediaThread> delayedStart;
    long delayedTicket = 0; // the ticket a posted start must carry to be honoured

    static DrillMediaCtrl* instance;

    wxDECLARE_EVENT_TABLE();
};
