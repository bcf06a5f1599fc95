// The metronome of one set during playback: a worker thread that rings the bell once per count,
// the first beat at once (count 1 of the set).
//
// The thread reads only two shared atomic flags it keeps a share of, the playing flag and the
// timeline's metronome toggle, and never touches the roster, the timeline or the toolkit: each
// bell is posted to the GUI thread, which rings it. Its waits are interruptible: StopAll (playback
// stopping, shutdown) wakes every running metronome, which ends at once, and joins it.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

class ThreadMetronome
{
public:
    using Flag = std::shared_ptr<const std::atomic<bool>>;
    // Hands one bell to the GUI thread; called on the worker thread.
    using BellPoster = std::function<void()>;

    // The period is 60000 / tempo ms truncated (1000 ms for a tempo of 0 or below); beats is the
    // number of counts of the set.
    ThreadMetronome(Flag metronomeToggle, Flag playing, float tempo, int beats);
    ThreadMetronome(const ThreadMetronome&) = delete;
    ThreadMetronome& operator=(const ThreadMetronome&) = delete;

    // Starts the worker, which then owns the metronome. False (logged) when no thread could be
    // started; the metronome is discarded without running.
    static bool Run(std::unique_ptr<ThreadMetronome> metronome);
    // Wakes every running metronome and joins it; each ends without another beat.
    static void StopAll();
    // Metronomes still beating.
    static std::size_t GetRunningCount();
    // Replaces the way bells reach the GUI thread (tests count them); empty restores the default,
    // the application object's deferred call to the window services' bell.
    static void SetBellPoster(BellPoster poster);

    int GetPeriod() const { return period; }
    int GetBeats() const { return beats; }

    // The worker's body: at most beats beats, ending when stopped, when playback no longer runs or
    // when the toggle is off at a beat.
    void Entry();

private:
    Flag toggle;
    Flag playing;
    int period;
    int beats;
    std::uint64_t generation;
};
