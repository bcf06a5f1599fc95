// The audio output device and the one sound it plays, over SDL2.
//
// The device is the system's default output in its own rate and channel count, opened with 32-bit
// float samples. Where no device can be opened (no sound server, no card) SDL's dummy driver takes
// its place: it consumes samples at the real rate and plays nothing, so playback and its clock
// behave as with a real device.
//
// The sound is a block of interleaved float samples already in the device's rate and channel
// count. SDL's mixing thread copies from it; every change to the block happens under the device's
// lock, and the cursor, playing flag and volume are atomics, so reading them never waits for the
// mixing thread. The mixing thread never calls out of this class.
//
// All operations are meant for one thread (the GUI thread); only the mixing is elsewhere.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zeq::audio
{
class AudioOutput
{
public:
    // Device states as DeviceState reports them.
    enum DeviceStateCode : int
    {
        kDeviceNone = 0,    // no device, or the device was lost
        kDeviceStopped = 1, // open but not running
        kDeviceStarted = 2,
    };

    // Opens and starts the default output device (the dummy driver when there is none).
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool HasDevice() const;
    // The device's frames per second and channels (kept when the device is lost); 0 when no
    // device was ever opened.
    int SampleRate() const;
    int Channels() const;
    int DeviceState() const;
    // Starts the device, opening it again when it was lost. 0 on success (also when it already
    // ran), otherwise a negative code; the reason is in LastError.
    int StartDevice();
    // Stops the device (the sound keeps its position).
    void StopDevice();
    const char* LastError() const;

    // Replaces the sound with samples (frames of Channels() floats); it is stopped at frame 0.
    void SetSound(std::vector<float> samples);
    // Releases the sound and its memory.
    void ClearSound();
    std::int64_t SoundFrames() const;

    // Starts the sound from its cursor; a sound that played to its end starts again from frame 0.
    void StartSound();
    // Stops the sound where it is.
    void StopSound();
    // Moves the cursor to frame, clamped to 0 .. SoundFrames().
    void SeekSound(std::int64_t frame);
    std::int64_t SoundCursor() const;
    // Started and not yet at its end.
    bool IsSoundPlaying() const;
    void SetSoundVolume(float volume);

    struct State;

private:
    std::unique_ptr<State> state;
};
} // namespace zeq::audio
