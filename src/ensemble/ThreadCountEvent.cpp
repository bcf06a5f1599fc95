#include "ensemble/ThreadCountEvent.h"

#include "ensemble/JoinableWorkers.h"

#include <atomic>
#include <cstdint>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

#include <wx/app.h>

#include "ensemble/CountEvent.h"
#include "ensemble/EventState.h"
#include "platform/Log.h"

namespace
{
using DelayedWorker = JoinableWorkers<std::atomic<std::uint64_t>>::Worker;

// The workers and what they wait on. Everything but the generation is guarded by the mutex; the
// generation changes only under the mutex but is also read by tasks on the GUI thread.
struct DelayedWorkerRegistry : JoinableWorkers<std::atomic<std::uint64_t>>
{
    ThreadCountEvent::Poster poster;

    // The workers use the poster: they are joined before it goes.
    ~DelayedWorkerRegistry() { StopAllWorkers(); }
};

DelayedWorkerRegistry& DelayedRegistry()
{
    static DelayedWorkerRegistry registry;
    return registry;
}

void PostThroughApplication(ThreadCountEvent::Task task)
{
    // The deferred call queues an event under the toolkit's own lock; the GUI thread runs it.
    if (wxAppConsole* app = wxAppConsole::GetInstance())
        app->CallAfter(task);
}
} // namespace

ThreadCountEvent::ThreadCountEvent(EventState& target, const CountEvent& source, int waitMs)
    : _targetAlive(target.GetLivenessToken()),
      _target(target.GetEvent(source.GetType())),
      _source(source.Clone()),
      _wait(waitMs),
      _generation(DelayedRegistry().generation.load())
{
}

ThreadCountEvent::~ThreadCountEvent() = default;

int ThreadCountEvent::ComputeWait(std::int64_t msPerCount, float delay)
{
    const double wait = static_cast<double>(msPerCount) * static_cast<double>(delay);
    // Truncation toward zero, then anything negative or above the limit (NaN too) waits not at all.
    if (!(wait > -1.0 && wait < static_cast<double>(kMaxWaitMs) + 1.0))
        return 0;
    return static_cast<int>(wait);
}

bool ThreadCountEvent::Run(std::unique_ptr<ThreadCountEvent> application)
{
    if (!application)
        return false;
    DelayedWorkerRegistry& registry = DelayedRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.ReapFinished();
    registry.workers.emplace_back();
    auto worker = std::prev(registry.workers.end());
    try
    {
        worker->thread = std::thread(
            [application = std::move(application), worker, &registry]
            {
                application->Entry();
                std::lock_guard<std::mutex> doneLock(registry.mutex);
                worker->done = true;
            });
    }
    catch (const std::system_error&)
    {
        registry.workers.erase(worker);
        return false;
    }
    return true;
}

void ThreadCountEvent::Entry()
{
    DelayedWorkerRegistry& registry = DelayedRegistry();
    Poster poster;
    {
        std::unique_lock<std::mutex> lock(registry.mutex);
        const bool dropped = registry.wake.wait_for(lock, std::chrono::milliseconds(_wait),
                                                    [&] { return registry.generation.load() != _generation; });
        if (dropped)
            return;
        poster = registry.poster ? registry.poster : Poster(PostThroughApplication);
    }

    // Runs on the GUI thread, where states are created and destroyed.
    Task apply = [alive = _targetAlive, target = _target, source = _source, generation = _generation]
    {
        if (DelayedRegistry().generation.load() != generation)
            return;
        const auto token = alive.lock();
        if (!token)
            return;
        if (target == nullptr || !source)
        {
            ZLOG_ERROR("ThreadCountEvent::Entry", "Event pointers are not valid");
            return;
        }
        *target = *source;
    };
    _source.reset();
    poster(std::move(apply));
}

void ThreadCountEvent::DropPending()
{
    DelayedWorkerRegistry& registry = DelayedRegistry();
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        registry.generation.fetch_add(1);
    }
    registry.wake.notify_all();
}

void ThreadCountEvent::StopAll()
{
    DelayedRegistry().StopAllWorkers();
}

std::size_t ThreadCountEvent::GetRunningCount()
{
    DelayedWorkerRegistry& registry = DelayedRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    std::size_t running = 0;
    for (const DelayedWorker& worker : registry.workers)
        running += worker.done ? 0 : 1;
    return running;
}

void ThreadCountEvent::SetPoster(Poster poster)
{
    DelayedWorkerRegistry& registry = DelayedRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.poster = std::move(poster);
}
