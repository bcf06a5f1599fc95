/*
 * Turns transport commands such as load, play, pause and seek into calls on the audio output.
 * Operations on the music take the mutex, check that something is loaded, act on engine and then
 * update the flags, which record the last command rather than what is heard. Play first passes
 * through EnsureDeviceRunning, so a stopped device is started again before the sound. The helpers
 * called under the lock do not lock again, because one thread cannot take a std::mutex twice.
 */
#include "timeline/AudioEngine.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/AudioDecode.h"
#include "platform/Log.h"

AudioEngine* AudioEngine::instance = nullptr;

AudioEngine* AudioEngine::GetInstance()
{
    if (!instance)
        instance = new AudioEngine();
    return instance;
}

AudioEngine* AudioEngine::Existing()
{
    return instance;
}

void AudioEngine::DestroyInstance()
{
    if (instance)
    {
        delete instance;
        instance = nullptr;
    }
}

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine()
{
    if (loaded)
        ReleaseSound();
    // Covers a deletion that does not come through DestroyInstance, so that Existing never returns
    // a dead object.
    if (instance == this)
        instance = nullptr;
}

// Leaves volume alone: the gain belongs to the engine, not to the file, and LoadFile hands it to
// the next sound.
void AudioEngine::ReleaseSound()
{
    engine.ClearSound();
    loaded = false;
    playing = false;
    paused = false;
    lengthMs = 0;
    path.clear();
}

bool AudioEngine::LoadFile(const wxString& file)
{
    std::lock_guard<std::mutex> lock(mutex);
    // The old music goes before decoding starts, so a failed load leaves the engine empty instead
    // of keeping the previous file.
    if (loaded)
        ReleaseSound();

    const int rate = engine.SampleRate();
    std::vector<float> samples;
    zeq::audio::DecodeResult result;
    // The decoder needs a target rate, and the length below is divided by it. A missing device is
    // therefore turned into an ordinary decode failure and takes the same logging path.
    if (!engine.HasDevice() || rate <= 0)
        result = {zeq::audio::kConversionFailed, "no output device"};
    else
        result = zeq::audio::DecodeAudioFile(std::string(file.utf8_str()), rate, engine.Channels(),
                                             kMaxLengthMs, samples);
    if (!result.Ok())
    {
        ZLOG_ERROR("AudioEngine::LoadFile", "Failed to load audio file: %s (error: %d)", file, result.code);
        ZLOG_INFO("AudioEngine::LoadFile", "%s: %s", file, wxString::FromUTF8(result.reason));
        return false;
    }

    engine.SetSound(std::move(samples));
    engine.SetSoundVolume(static_cast<float>(volume));
    path = file;
    loaded = true;
    // Multiplying before dividing keeps the milliseconds: 66150 frames at 44100 give 1500, where
    // dividing first would give 1000.
    lengthMs = engine.SoundFrames() * 1000 / rate;
    return true;
}

void AudioEngine::Unload()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (loaded)
        ReleaseSound();
}

bool AudioEngine::Play()
{
    std::lock_guard<std::mutex> lock(mutex);
    // The device is not touched while nothing is loaded.
    if (!loaded || !EnsureDeviceRunning())
        return false;
    engine.StartSound();
    playing = true;
    paused = false;
    return true;
}

bool AudioEngine::Pause()
{
    std::lock_guard<std::mutex> lock(mutex);
    // playing stays true when the music runs out by itself, so a pause after the end still
    // succeeds and sets paused.
    if (!loaded || !playing)
        return false;
    engine.StopSound();
    playing = false;
    paused = true;
    return true;
}

bool AudioEngine::Stop()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!loaded)
        return false;
    engine.StopSound();
    engine.SeekSound(0);
    playing = false;
    paused = false;
    return true;
}

bool AudioEngine::Seek(std::int64_t ms)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!loaded)
        return false;
    // Truncated toward zero; the output clamps the frame to the music (before 0 to 0, past the end
    // to the end). Times far outside any music are cut first so the product cannot overflow.
    const std::int64_t bounded = std::clamp<std::int64_t>(ms, 0, 2 * kMaxLengthMs);
    // For example, 1500 ms at 48000 frames a second is frame 72000.
    engine.SeekSound(bounded * engine.SampleRate() / 1000);
    return true;
}

std::int64_t AudioEngine::GetPosition() const
{
    std::lock_guard<std::mutex> lock(mutex);
    const int rate = engine.SampleRate();
    // The rate is checked as well because it is the divisor below.
    if (!loaded || rate <= 0)
        return 0;
    return engine.SoundCursor() * 1000 / rate;
}

std::int64_t AudioEngine::GetLength() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return loaded ? lengthMs : 0;
}

void AudioEngine::SetVolume(double v)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (loaded)
        engine.SetSoundVolume(static_cast<float>(v));
    volume = v;
}

double AudioEngine::GetVolume() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return volume;
}

bool AudioEngine::IsLoaded() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return loaded;
}

bool AudioEngine::IsPlaying() const
{
    std::lock_guard<std::mutex> lock(mutex);
    // Asks the output, since the playing flag does not notice the end of the music.
    return loaded && engine.IsSoundPlaying();
}

bool AudioEngine::IsPaused() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return loaded && !playing && paused;
}

bool AudioEngine::EnsureDeviceRunning()
{
    if (!engine.HasDevice())
    {
        ZLOG_ERROR("AudioEngine::EnsureDeviceRunning", "Audio device is null");
        return false;
    }
    const int state = engine.DeviceState();
    if (state == zeq::audio::AudioOutput::kDeviceStarted)
        return true;
    ZLOG_WARNING("AudioEngine::EnsureDeviceRunning",
                 "Audio device not running (state=%d). Attempting restart...", state);
    return RestartDeviceIfNeeded();
}

bool AudioEngine::RestartDeviceIfNeeded()
{
    if (!engine.HasDevice())
        return false;
    const int result = engine.StartDevice();
    if (result != 0)
    {
        ZLOG_INFO("AudioEngine::RestartDeviceIfNeeded", "%s", wxString::FromUTF8(engine.LastError()));
        ZLOG_ERROR("AudioEngine::RestartDeviceIfNeeded", "Failed to restart audio device: %d", result);
        return false;
    }
    ZLOG_DEBUG("AudioEngine::RestartDeviceIfNeeded", "Audio device restarted successfully");
    return true;
}

int AudioEngine::GetDeviceState() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return engine.DeviceState();
}

void AudioEngine::StopDevice()
{
    // The playing and paused flags are not changed here; the next Play checks the device state and
    // restarts it if needed.
    std::lock_guard<std::mutex> lock(mutex);
    engine.StopDevice();
}
