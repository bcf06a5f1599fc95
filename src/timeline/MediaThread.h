// The wait before a delayed start of the music. When playback starts at a count before the music's
// beginning, a worker waits out the difference and then hands the start to the GUI thread as a
// check-box command event (id kStartEventId) posted to the destination, the music player.
//
// The worker reads nothing but its own fields and the playback's running flag, a shared atomic
// it holds a copy of; it never calls the player or the audio engine. Its owner ends it by
// destroying it: the wait is woken at once, nothing is posted afterwards, and the thread is joined.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class wxEvtHandler;

class MediaThread
{
public:
    static constexpr int kStartEventId = 99;

    // playing: set while playback runs (null counts as stopped). ticket is carried by the posted
    // event (its extra long) so the destination can tell a start it still wants from a stale one.
    MediaThread(wxEvtHandler* destination, std::int64_t delay,
                std::shared_ptr<const std::atomic<bool>> playing, long ticket);
    // Wakes the wait, so nothing is posted any more, and joins the thread.
    ~MediaThread();
    MediaThread(const MediaThread&) = delete;
    MediaThread& operator=(const MediaThread&) = delete;

    // Starts the worker; false when no thread could be created.
    bool Run();
    // Started and neither posted nor given up yet.
    bool IsWaiting() const;

private:
    void Entry();

    std::int64_t delay;
    wxEvtHandler* destination;
    std::shared_ptr<const std::atomic<bool>> playing;
    long ticket;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool cancelled = false; // guarded by mutex
    bool waiting = false;   // guarded by mutex
    std::thread thread;
};
