/*
 * Picks a time source per tick, derives the clock from it and passes that to the performers with a
 * source-change flag.
 */
#include "ensemble/PlaybackClock.h"

#include "ensemble/PerformerListSingleton.h"

PlaybackClock::ClockSource PlaybackClock::ChooseClockSource(bool videoCapture, bool musicPlaying)
{
    if (videoCapture)
        return ClockSource::VideoStep;
    return musicPlaying ? ClockSource::Music : ClockSource::WallClock;
}

void PlaybackClock::Tick(PerformerListSingleton& performers, bool videoCapture, bool musicPlaying,
                         const std::function<std::int64_t()>& musicTime)
{
    const ClockSource source = ChooseClockSource(videoCapture, musicPlaying);
    if (performers.GetPlaybackStarts() != playbackStartsSeen)
    {
        playbackStartsSeen = performers.GetPlaybackStarts();
        // A first tick with music playing therefore reports a change from WallClock to Music,
        // whatever source the previous run ended on.
        lastSource = videoCapture ? ClockSource::VideoStep : ClockSource::WallClock;
    }
    switch (source)
    {
    case ClockSource::VideoStep:
        // Steps on from the last clock whatever its source: 1000 becomes 1033.
        clock += kVideoStepMs;
        break;
    case ClockSource::Music:
        clock = musicTime();
        break;
    case ClockSource::WallClock:
        clock = PerformerListSingleton::WallClock();
        break;
    }
    // Must precede the overwrite of lastSource, or no change would ever show.
    sourceChanged = source != lastSource;
    lastSource = source;
    performers.update(clock, sourceChanged);
}
