// The playback clock: while the show plays, every update of the main view ticks it, and it hands
// the performers the time to show. The time comes from a fixed video step while a video is
// captured, from the music while it plays, and from the wall clock otherwise.
#pragma once

#include <cstdint>
#include <functional>

class PerformerListSingleton;

class PlaybackClock
{
public:
    // Each tick in video capture advances the show by this many milliseconds.
    static constexpr std::int64_t kVideoStepMs = 33;

    // Where the clock of the next tick comes from (explicit in the tick so that a change of
    // source can be handed on with it).
    enum class ClockSource
    {
        VideoStep,
        Music,
        WallClock
    };
    static ClockSource ChooseClockSource(bool videoCapture, bool musicPlaying);

    // One tick while the performers play: the next clock from its source, handed to the
    // performers with whether the source changed. musicTime is asked only while music plays.
    void Tick(PerformerListSingleton& performers, bool videoCapture, bool musicPlaying,
              const std::function<std::int64_t()>& musicTime);

    // The clock last handed to the performers.
    std::int64_t GetClock() const { return clock; }
    ClockSource GetClockSource() const { return lastSource; }
    // Whether the last tick's source differed from the one before it.
    bool GetSourceChanged() const { return sourceChanged; }

private:
    std::int64_t clock = 0;
    ClockSource lastSource = ClockSource::WallClock;
    bool sourceChanged = false;
    // The roster's count of playback starts at the last tick: a new start stamps its clock from
    // the wall clock (or the video step), which is then the source changes are reported against.
    std::uint64_t playbackStartsSeen = 0;
};
