// The delayed application of one count event to an event state during playback.
//
// Scheduling happens on the GUI thread: the event is copied and the wait computed there. A worker
// thread then only waits; the wait ends early when pending applications are dropped (playback
// stopped) or all workers are stopped (shutdown). When the wait runs out, the worker posts the
// assignment to the GUI thread, which performs it unless the target state has been destroyed or
// pending applications were dropped since it was scheduled. Nothing but the posted task passes
// between the threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class CountEvent;
class EventState;

class ThreadCountEvent
{
public:
    // Longest wait in milliseconds; a delay that would wait longer is applied at once.
    static constexpr std::uint32_t kMaxWaitMs = 5000;

    using Task = std::function<void()>;
    // Hands a task to the GUI thread; called on a worker thread.
    using Poster = std::function<void(Task)>;

    // Takes a copy of source; target is the state whose event of source's type receives it.
    ThreadCountEvent(EventState& target, const CountEvent& source, int waitMs);
    ~ThreadCountEvent();
    ThreadCountEvent(const ThreadCountEvent&) = delete;
    ThreadCountEvent& operator=(const ThreadCountEvent&) = delete;

    // Starts the worker, which then owns the application. False when no thread could be started
    // (the application is discarded).
    static bool Run(std::unique_ptr<ThreadCountEvent> application);

    // The wait for a delay in counts at the given tempo: the product truncated toward zero, or 0
    // when it is negative, not a number or longer than kMaxWaitMs.
    static int ComputeWait(std::int64_t msPerCount, float delay);

    // Drops every application not yet performed; waiting workers end at once. Playback calls it
    // when it stops, so the stopped view shows only the events its location has.
    static void DropPending();
    // Drops every pending application and joins every worker. Shutdown calls it before the
    // application object goes.
    static void StopAll();
    // Workers still waiting or about to post.
    static std::size_t GetRunningCount();

    // Replaces the way tasks reach the GUI thread (tests pump their own queue); an empty poster
    // restores the default, the application object's deferred call.
    static void SetPoster(Poster poster);

    int GetWait() const { return _wait; }

private:
    void Entry();

    std::weak_ptr<const void> _targetAlive;
    CountEvent* _target;
    std::shared_ptr<CountEvent> _source;
    int _wait;
    std::uint64_t _generation;
};
