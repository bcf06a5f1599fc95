// Worker threads that end on their own or are woken and joined together: the list, the mutex that
// guards it, the condition their waits use and a generation that a stop moves on, so that a woken
// worker knows it is to end.
#pragma once

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

template <class Generation>
struct JoinableWorkers
{
    struct Worker
    {
        std::thread thread;
        bool done = false;
    };

    std::mutex mutex;
    std::condition_variable wake;
    Generation generation {0};
    std::list<Worker> workers;

    // Moves the generation on, wakes the waiting workers and joins them all. An owner whose
    // workers use its own members calls this from its destructor, before those members go.
    void StopAllWorkers()
    {
        std::list<Worker> stopping;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++generation;
            stopping.splice(stopping.end(), workers);
        }
        wake.notify_all();
        for (Worker& worker : stopping)
            worker.thread.join();
    }

    // Joins the workers that have finished; called with the mutex held (a finished worker no
    // longer needs it).
    void ReapFinished()
    {
        for (auto it = workers.begin(); it != workers.end();)
        {
            if (it->done)
            {
                it->thread.join();
                it = workers.erase(it);
            }
            else
                ++it;
        }
    }
};
