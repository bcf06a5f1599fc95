// The show's music: at most one file at a time, decoded whole into memory and played on the
// default output device. One process-wide instance, created on first use and destroyed
// explicitly at shutdown.
//
// Positions are frames at the device's rate (the music is converted to that rate when it is
// loaded), so every conversion between milliseconds and frames uses the device's rate, never the
// file's. One mutex guards every operation; the device's mixing thread never calls in here.
#pragma once

#include <cstdint>
#include <mutex>

#include <wx/string.h>

#include "platform/AudioOutput.h"

class AudioEngine
{
public:
    // The longest music that is loaded; a longer file fails to load.
    static constexpr std::int64_t kMaxLengthMs = 60 * 60 * 1000;

    static AudioEngine* GetInstance();
    // The engine when one exists, without making one.
    static AudioEngine* Existing();
    static void DestroyInstance();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Releases any loaded music, then loads path. A failure is logged; nothing is loaded then.
    bool LoadFile(const wxString& path);
    // Releases the loaded music and its memory.
    void Unload();

    // Starts the music from its position (from 0 when it had played to its end).
    bool Play();
    // Stops the music where it is; only while playing.
    bool Pause();
    // Stops the music and rewinds it to 0.
    bool Stop();
    // Moves the position; a time before 0 goes to 0, one past the end to the end.
    bool Seek(std::int64_t ms);
    std::int64_t GetPosition() const;
    std::int64_t GetLength() const;

    // Linear gain, kept while nothing is loaded and given to every file loaded later.
    void SetVolume(double volume);
    double GetVolume() const;

    bool IsLoaded() const;
    // Loaded and sounding (false once the music has played to its end).
    bool IsPlaying() const;
    bool IsPaused() const;

    // Whether the output device runs, after one restart when it did not. Called with the mutex held.
    bool EnsureDeviceRunning();
    // Starts the output device; true at once when it runs already. Takes no lock.
    bool RestartDeviceIfNeeded();
    // The output device's state (zeq::audio::AudioOutput::DeviceStateCode).
    int GetDeviceState() const;
    // Stops the output device, as a system sleep leaves it; the music keeps its position.
    void StopDevice();

private:
    AudioEngine();
    ~AudioEngine();

    // Frees the sound and clears the flags; the caller holds the mutex.
    void ReleaseSound();

    zeq::audio::AudioOutput engine;
    bool loaded = false;
    bool playing = false;
    bool paused = false;
    wxString path;
    double volume = 1.0;
    std::int64_t lengthMs = 0;
    mutable std::mutex mutex;

    static AudioEngine* instance;
};
