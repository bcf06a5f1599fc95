// The first step of the program's shutdown: playback stops, and every worker it started (the
// delayed music start, the metronome, the delayed count events) is stopped and joined, so that
// nothing destroyed afterwards is still read by a thread.
#pragma once

class PlaybackWorkers
{
public:
    static void StopAndJoin();
};
