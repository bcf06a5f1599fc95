#include "platform/AudioOutput.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

#include <SDL.h>

#include "platform/Log.h"

namespace zeq::audio
{
struct AudioOutput::State
{
    SDL_AudioDeviceID device = 0;
    int rate = 0;
    int channels = 0;
    std::string error;

    // The sound. samples and frames change only under the device's lock, which the mixing
    // callback holds while it runs.
    std::vector<float> samples;
    std::int64_t frames = 0;
    std::atomic<std::int64_t> cursor{0};
    std::atomic<bool> playing{false};
    std::atomic<bool> ended{false}; // played to its end (not merely sought there)
    std::atomic<float> volume{1.0f};
};

namespace
{
// Frames per device period: about 10 ms, the step in which the cursor moves.
constexpr Uint16 kPeriodFrames = 512;
constexpr int kFallbackRate = 48000;
constexpr int kFallbackChannels = 2;
constexpr int kMaxChannels = 8;

// The audio driver is shared by every output of the process.
int driverUsers = 0;

bool AcquireDriver(const char* name, std::string& error)
{
    if (driverUsers == 0 && SDL_AudioInit(name) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    ++driverUsers;
    return true;
}

void ReleaseDriver()
{
    if (driverUsers > 0 && --driverUsers == 0)
        SDL_AudioQuit();
}

// Runs on SDL's mixing thread with the device locked.
void Mix(void* userdata, Uint8* stream, int length)
{
    auto& state = *static_cast<AudioOutput::State*>(userdata);
    float* out = reinterpret_cast<float*>(stream);
    const std::int64_t channels = state.channels;
    if (channels <= 0)
    {
        std::memset(stream, 0, static_cast<std::size_t>(length));
        return;
    }
    const std::int64_t wanted = length / static_cast<int>(sizeof(float)) / channels;
    std::int64_t done = 0;
    if (state.playing.load())
    {
        const std::int64_t cursor = state.cursor.load();
        done = std::clamp<std::int64_t>(state.frames - cursor, 0, wanted);
        const float volume = state.volume.load();
        const float* from = state.samples.data() + cursor * channels;
        for (std::int64_t i = 0; i < done * channels; ++i)
            out[i] = from[i] * volume;
        state.cursor.store(cursor + done);
        if (cursor + done >= state.frames)
        {
            state.playing.store(false);
            state.ended.store(true);
        }
    }
    const std::size_t used = static_cast<std::size_t>(done * channels) * sizeof(float);
    std::memset(stream + used, 0, static_cast<std::size_t>(length) - used);
}

// Opens the default device. Unless keepFormat, in the device's own rate and channel count;
// otherwise in the rate and channels of the device it replaces (SDL converts if it must).
bool OpenDevice(AudioOutput::State& state, bool keepFormat)
{
    SDL_AudioSpec wanted{};
    int allowedChanges = 0;
    if (keepFormat)
    {
        wanted.freq = state.rate;
        wanted.channels = static_cast<Uint8>(state.channels);
    }
    else
    {
        SDL_AudioSpec native{};
        char* name = nullptr;
        const bool known = SDL_GetDefaultAudioInfo(&name, &native, 0) == 0;
        SDL_free(name);
        wanted.freq = known && native.freq > 0 ? native.freq : kFallbackRate;
        wanted.channels = static_cast<Uint8>(
            known && native.channels > 0 ? std::min<int>(native.channels, kMaxChannels) : kFallbackChannels);
        allowedChanges = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    }
    wanted.format = AUDIO_F32SYS;
    wanted.samples = kPeriodFrames;
    wanted.callback = Mix;
    wanted.userdata = &state;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, allowedChanges);
    if (device == 0)
    {
        state.error = SDL_GetError();
        return false;
    }
    if (obtained.channels == 0 || obtained.channels > kMaxChannels || obtained.freq <= 0)
    {
        SDL_CloseAudioDevice(device);
        state.error = "unusable device format";
        return false;
    }
    // The device starts paused, so the callback cannot read these before the lock hands them over.
    state.device = device;
    state.rate = obtained.freq;
    state.channels = obtained.channels;
    return true;
}

bool OpenWithDriver(AudioOutput::State& state, const char* driver)
{
    if (!AcquireDriver(driver, state.error))
        return false;
    if (OpenDevice(state, false))
        return true;
    ReleaseDriver();
    return false;
}

// Holds the device's lock (the mixing callback's) while it lives.
class DeviceLock
{
public:
    explicit DeviceLock(const AudioOutput::State& state) : device(state.device)
    {
        if (device != 0)
            SDL_LockAudioDevice(device);
    }
    ~DeviceLock()
    {
        if (device != 0)
            SDL_UnlockAudioDevice(device);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device;
};
} // namespace

AudioOutput::AudioOutput() : state(std::make_unique<State>())
{
    bool opened = OpenWithDriver(*state, nullptr);
    if (!opened && driverUsers == 0)
    {
        ZLOG_INFO("AudioOutput::AudioOutput", "No audio output device (%s); music plays silently",
                  wxString::FromUTF8(state->error));
        opened = OpenWithDriver(*state, "dummy");
    }
    if (opened)
        SDL_PauseAudioDevice(state->device, 0);
}

AudioOutput::~AudioOutput()
{
    if (state->device != 0)
    {
        SDL_CloseAudioDevice(state->device); // waits for the mixing thread
        ReleaseDriver();
    }
}

bool AudioOutput::HasDevice() const
{
    return state->device != 0;
}

int AudioOutput::SampleRate() const
{
    return state->rate;
}

int AudioOutput::Channels() const
{
    return state->channels;
}

int AudioOutput::DeviceState() const
{
    if (state->device == 0)
        return kDeviceNone;
    switch (SDL_GetAudioDeviceStatus(state->device))
    {
    case SDL_AUDIO_PLAYING:
        return kDeviceStarted;
    case SDL_AUDIO_PAUSED:
        return kDeviceStopped;
    default:
        return kDeviceNone;
    }
}

int AudioOutput::StartDevice()
{
    if (state->device == 0)
    {
        state->error = "no device";
        return -1;
    }
    if (SDL_GetAudioDeviceStatus(state->device) == SDL_AUDIO_STOPPED)
    {
        // Lost (unplugged, or the sound server went away): open the default device again in the
        // same format, so the sound's samples still fit it.
        SDL_CloseAudioDevice(state->device);
        state->device = 0;
        if (!OpenDevice(*state, true))
        {
            ReleaseDriver();
            return -2;
        }
    }
    SDL_PauseAudioDevice(state->device, 0);
    return 0;
}

void AudioOutput::StopDevice()
{
    if (state->device != 0)
        SDL_PauseAudioDevice(state->device, 1);
}

const char* AudioOutput::LastError() const
{
    return state->error.c_str();
}

void AudioOutput::SetSound(std::vector<float> samples)
{
    const std::int64_t channels = std::max(state->channels, 1);
    {
        DeviceLock lock(*state);
        state->samples.swap(samples);
        state->frames = static_cast<std::int64_t>(state->samples.size()) / channels;
        state->cursor.store(0);
        state->playing.store(false);
        state->ended.store(false);
    }
    // The old samples are freed here, after the lock is given back.
}

void AudioOutput::ClearSound()
{
    SetSound({});
}

std::int64_t AudioOutput::SoundFrames() const
{
    return state->frames;
}

void AudioOutput::StartSound()
{
    DeviceLock lock(*state);
    if (state->ended.load())
        state->cursor.store(0);
    state->ended.store(false);
    state->playing.store(true);
}

void AudioOutput::StopSound()
{
    DeviceLock lock(*state);
    state->playing.store(false);
}

void AudioOutput::SeekSound(std::int64_t frame)
{
    DeviceLock lock(*state);
    state->cursor.store(std::clamp<std::int64_t>(frame, 0, state->frames));
    state->ended.store(false);
}

std::int64_t AudioOutput::SoundCursor() const
{
    return state->cursor.load();
}

bool AudioOutput::IsSoundPlaying() const
{
    return state->playing.load();
}

void AudioOutput::SetSoundVolume(float volume)
{
    state->volume.store(volume);
}
} // namespace zeq::audio
