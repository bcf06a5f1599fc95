/*
 * Runs one timed wait on a worker thread and then queues a single event, unless the owner cancels
 * first. Owner and worker share the cancelled and waiting flags under one mutex, and the
 * destructor cancels, wakes and joins in that order.
 */
#include "timeline/MediaThread.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include <wx/event.h>

MediaThread::MediaThread(wxEvtHandler* destination_, std::int64_t delay_,
                         std::shared_ptr<const std::atomic<bool>> playing_, long ticket_)
    : delay(delay_), destination(destination_), playing(std::move(playing_)), ticket(ticket_)
{
}

MediaThread::~MediaThread()
{
    {
        // The inner scope frees the mutex before the join: Entry needs it to leave its wait, so
        // joining with it held would deadlock.
        std::lock_guard<std::mutex> lock(mutex);
        cancelled = true;
    }
    wake.notify_all();
    if (thread.joinable())
        thread.join();
}

bool MediaThread::Run()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (thread.joinable())
        return false;
    // Set before the thread exists, so Entry cannot clear it too early.
    waiting = true;
    try
    {
        thread = std::thread([this] { Entry(); });
    }
    catch (const std::system_error&)
    {
        waiting = false;
        return false;
    }
    return true;
}

bool MediaThread::IsWaiting() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return waiting;
}

void MediaThread::Entry()
{
    std::unique_lock<std::mutex> lock(mutex);
    // A day bounds the wait so the clock arithmetic cannot overflow.
    const std::int64_t wait = std::clamp<std::int64_t>(delay, 0, 24 * 60 * 60 * 1000);
    // The predicate sends spurious wake-ups back to waiting.
    wake.wait_for(lock, std::chrono::milliseconds(wait), [this] { return cancelled; });
    // The post happens under the lock, so once the owner has cancelled, nothing reaches the
    // destination any more.
    if (!cancelled && destination && playing && playing->load())
    {
        auto* start = new wxCommandEvent(wxEVT_CHECKBOX, kStartEventId);
        start->SetExtraLong(ticket);
        wxQueueEvent(destination, start);
    }
    waiting = false;
}
