// What the timeline's time model asks of the things around it that are not model: the music player
// and the timeline window (its strip and its toggles). The window installs an implementation; the
// defaults do nothing and answer as the program does without a window and without music, so the
// model runs and is tested without a display.
#pragma once

#include <wx/string.h>

class TimelineHooks
{
public:
    virtual ~TimelineHooks() = default;

    // ---- The music player ----
    // Loads the music file; false when it could not be loaded (nothing is loaded then).
    virtual bool LoadMusic(const wxString& path) { return false; }
    virtual void UnloadMusic() {}
    virtual bool IsMusicLoaded() { return false; }
    // The path of the loaded music.
    virtual wxString GetMusicPath() { return wxString(); }

    // ---- The strip ----
    // Repaints the strip without erasing and updates it at once.
    virtual void RepaintStrip() {}
    // Repaints the play head's band of the strip only.
    virtual void RepaintPlayHeadBand() {}
    // The strip's client width; 0 without a strip.
    virtual int GetStripWidth() { return 0; }
    // The panel's width; 0 without a panel.
    virtual int GetPanelWidth() { return 0; }
    // The user pans the strip with the right mouse button.
    virtual bool IsStripPanning() { return false; }

    // ---- The controls ----
    // The "Lock Timeline" toggle shows the lock.
    virtual void ShowTimelineLock(bool locked) {}
    // The "Loop Playback" toggle shows the flag.
    virtual void ShowLoopPlayback(bool on) {}
    // Every toggle of a playback flag shows the flag as it stands: loop, metronome, snap to count,
    // the lock and the two focus toggles the model's, the speed toggles the playback speed.
    virtual void ShowPlaybackFlags() {}
    // 0: tortoise on, hare off; 1: hare on, tortoise off; anything else: both off.
    virtual void ShowSpeedToggles(int mode) {}
    // The "Play" toggle shows whether playback runs.
    virtual void ShowPlaying(bool playing) {}
    // Enables or disables the navigation and set-editing controls while playback runs.
    virtual void EnablePlaybackControls(bool enable) {}
};
