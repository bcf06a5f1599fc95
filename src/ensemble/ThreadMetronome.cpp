/*
 * Rings one bell per beat from a worker thread that can be stopped in mid-wait. Run stamps the
 * metronome with the registry's current generation and hands it to a new thread; Entry posts a
 * bell, then sleeps on the registry's condition variable until the period runs out or the
 * generation has changed. The registry's mutex guards the worker list, the done marks, the
 * generation and the poster, and Entry releases it before posting a bell.
 */
#include "ensemble/ThreadMetronome.h"

#include "ensemble/JoinableWorkers.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

#include <wx/app.h>

#include "foundation/WindowServices.h"
#include "platform/Log.h"

namespace thread_metronome
{
using Worker = JoinableWorkers<std::uint64_t>::Worker;

// The running metronomes and what they wait on, all guarded by the mutex.
struct Registry : JoinableWorkers<std::uint64_t>
{
    ThreadMetronome::BellPoster poster;

    // The workers use the poster: they are joined before it goes.
    ~Registry() { StopAllWorkers(); }
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

void PostBellThroughApplication()
{
    // The deferred call queues an event under the toolkit's own lock; the GUI thread rings.
    if (wxAppConsole* app = wxAppConsole::GetInstance())
        app->CallAfter([] { GetWindowServices().RingBell(); });
}
} // namespace thread_metronome

// The period is cut to whole milliseconds: a tempo of 144 gives 416.67, kept as 416.
ThreadMetronome::ThreadMetronome(Flag metronomeToggle, Flag playingFlag, float tempo, int beatCount)
    : toggle(std::move(metronomeToggle)), playing(std::move(playingFlag)),
      period(tempo > 0.0f ? static_cast<int>(60.0f / tempo * 1000.0f) : 1000), beats(beatCount), generation(0)
{
}

bool ThreadMetronome::Run(std::unique_ptr<ThreadMetronome> metronome)
{
    using namespace thread_metronome;
    if (!metronome)
        return false;
    Registry& registry = TheRegistry();
    // Held until Run returns, so the new thread blocks at Entry's first lock until its list entry
    // is complete.
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.ReapFinished();
    metronome->generation = registry.generation;
    registry.workers.emplace_back();
    auto worker = std::prev(registry.workers.end());
    try
    {
        worker->thread = std::thread(
            [metronome = std::move(metronome), worker, &registry]
            {
                metronome->Entry();
                std::lock_guard<std::mutex> doneLock(registry.mutex);
                // Set under the lock, so that GetRunningCount can pass over a worker that has
                // ended but is still listed.
                worker->done = true;
            });
    }
    catch (const std::system_error&)
    {
        registry.workers.erase(worker);
        ZLOG_ERROR("ThreadMetronome::Run", "Can't create thread!");
        return false;
    }
    return true;
}

void ThreadMetronome::Entry()
{
    using namespace thread_metronome;
    Registry& registry = TheRegistry();
    BellPoster poster;
    {
        std::lock_guard<std::mutex> lock(registry.mutex);
        // Copied under the lock and called without it; a later SetBellPoster reaches only
        // metronomes that have not got this far.
        poster = registry.poster ? registry.poster : BellPoster(PostBellThroughApplication);
    }
    for (int beat = 0; beat < beats; ++beat)
    {
        if (!playing || !playing->load(std::memory_order_acquire))
            return;
        if (!toggle || !toggle->load(std::memory_order_acquire))
            return;
        poster();
        std::unique_lock<std::mutex> lock(registry.mutex);
        // True means the generation changed and the metronome ends; a timeout gives false and
        // leads to the next beat. The last beat is waited out too: 4 beats of 500 ms ring at 0,
        // 500, 1000 and 1500 and end near 2000.
        if (registry.wake.wait_for(lock, std::chrono::milliseconds(period),
                                   [&] { return registry.generation != generation; }))
            return;
    }
}

void ThreadMetronome::StopAll()
{
    thread_metronome::TheRegistry().StopAllWorkers();
}

std::size_t ThreadMetronome::GetRunningCount()
{
    thread_metronome::Registry& registry = thread_metronome::TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    std::size_t running = 0;
    for (const thread_metronome::Worker& worker : registry.workers)
        running += worker.done ? 0 : 1;
    return running;
}

void ThreadMetronome::SetBellPoster(BellPoster poster)
{
    thread_metronome::Registry& registry = thread_metronome::TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.poster = std::move(poster);
}
