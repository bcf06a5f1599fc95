// Delayed application of count events. These tests also run under ThreadSanitizer:
//   scripts/tsan-test
// (builds in build-tsan with -DTREMOLAN_TSAN=ON and runs the delayed-event tests there).
#include "ensemble/CountEventTestSupport.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "ensemble/ThreadCountEvent.h"
#include "support/TestSupport.h"

namespace thread_count_event_test
{
using Clock = std::chrono::steady_clock;

// Stands in for the GUI thread's event queue: workers post, the test thread runs.
class TaskQueue
{
public:
    // Worker threads call this through the poster that SetUp installs. The lock ends before the
    // notify, so a woken waiter can take the mutex straight away.
    void Post(ThreadCountEvent::Task task)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            tasks.push_back(std::move(task));
        }
        posted.notify_all();
    }
    // Waits until n tasks are queued; false after the timeout.
    bool WaitFor(std::size_t n, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
    {
        // The predicate is evaluated under the lock before the first wait, so tasks posted before
        // the call count and a spurious wake-up does not end the wait. Nothing is taken out of the
        // queue here: n is compared with what has piled up since the last RunAll.
        std::unique_lock<std::mutex> lock(mutex);
        return posted.wait_for(lock, timeout, [&] { return tasks.size() >= n; });
    }
    void RunAll()
    {
        // The tasks are swapped out and run without the lock, so a worker can post meanwhile. What
        // arrives during the run stays queued for the next call.
        std::vector<ThreadCountEvent::Task> ready;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ready.swap(tasks);
        }
        for (auto& task : ready)
            task();
    }
    std::size_t Size()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return tasks.size();
    }

private:
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<ThreadCountEvent::Task> tasks;
};

class DelayedCountEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The poster captures the fixture, so it must be replaced before the fixture is destroyed;
        // TearDown does that.
        ThreadCountEvent::SetPoster([this](ThreadCountEvent::Task task) { queue.Post(std::move(task)); });
    }
    void TearDown() override
    {
        // The order matters. Joining the workers first means none of them can still post through
        // the captured pointer when the poster is replaced. Leftover tasks run last, while the
        // queue still exists; the states local to the test body are gone by then.
        ThreadCountEvent::StopAll();
        ThreadCountEvent::SetPoster({});
        queue.RunAll();
    }

    // A count object holding one lower-body event with this delay.
    static CountObject DelayedAngle(float angle, float delay)
    {
        CountObject object(4);
        object.AddEvent(new CEAngleLowerBody(angle, delay));
        return object;
    }

    TaskQueue queue;
};

// Polls until no worker is counted as running. A posted task does not prove that its worker has
// finished, so a test that relies on the running count has to wait here after TaskQueue::WaitFor.
bool WaitUntilIdle(std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    while (ThreadCountEvent::GetRunningCount() != 0)
    {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
} // namespace thread_count_event_test

using thread_count_event_test::DelayedCountEvents;

TEST(ThreadCountEventWait, DelayTimesMillisecondsPerCountWithinTheLimit)
{
    struct Case
    {
        std::int64_t msPerCount;
        float delay;
        int wait;
    };
    // The product is cut to whole milliseconds before it meets the 5000 ms limit: 500 x 10.001 =
    // 5000.5 gives 5000, while 2 x 2500.6 = 5001.2 gives 0. A wait past the limit becomes 0 and is
    // not shortened to 5000. Negative, NaN, infinite and oversized products give 0 too, and so
    // does 0.5 ms.
    const Case cases[] = {
        {500, 1.5f, 750}, {500, 1.0f, 500},   {500, 10.0f, 5000}, {500, 11.0f, 0}, {500, -1.0f, 0},
        {500, 10.001f, 5000}, {2, 2500.6f, 0}, {0, 3.0f, 0}, {1000, 0.0005f, 0}, {500, NAN, 0}, {500, INFINITY, 0},
        {std::int64_t(1) << 40, 1.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThreadCountEvent::ComputeWait(c.msPerCount, c.delay), c.wait) << c.msPerCount << " x " << c.delay;
}

TEST_F(DelayedCountEvents, ApplicationsWithoutWaitHappenAtOnce)
{
    struct Case
    {
        const char* what;
        std::int64_t msPerCount;
        float delay;
        bool useThreads;
    };
    // The wait comes to zero in all cases but "not playing", where 500 x 1.0 would be a valid wait
    // and the false useThreads alone makes the event apply directly.
    const Case cases[] = {
        {"past the limit", 500, 11.0f, true},
        {"negative delay", 500, -1.0f, true},
        {"no milliseconds per count", 0, 1.5f, true},
        {"not playing", 500, 1.0f, false},
        {"no delay", 500, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EventState state;
        CountObject object = DelayedAngle(25.0f, c.delay);
        object.GetCurrentStatus(state, c.useThreads, c.msPerCount);
        EXPECT_EQ(state.GetAngleLowerBody()->GetAngle(), 25.0f);
        // The delay reaches the state as it was given, even where it was unusable as a wait, such
        // as 11 or -1 counts.
        EXPECT_EQ(state.GetAngleLowerBody()->GetDelay(), c.delay);
        EXPECT_EQ(ThreadCountEvent::GetRunningCount(), 0u);
    }
}

TEST_F(DelayedCountEvents, WaitsThenAppliesOnTheGuiThreadFromACopy)
{
    EventState state;
    CountControl control;
    control.AddEvent(4, new CEAngleLowerBody(25.0f, 1.0f));
    control.AddEvent(4, new CEUniformChange("Gala"));
    // Taken before the event is scheduled, so the time measured below cannot come out shorter than
    // the wait of 20 x 1.0 = 20 ms. The check has a lower bound alone, because a busy machine may
    // take longer.
    const auto start = thread_count_event_test::Clock::now();
    control.GetCurrentStatus(4, state, true, 20);
    // The undelayed event is applied now, the delayed one is left for later.
    EXPECT_EQ(state.GetUniformChange()->GetUniform(), "Gala");
    EXPECT_EQ(state.GetAngleLowerBody()->GetAngle(), 0.0f);
    // The worker works from a copy: editing the stored event does not reach it.
    control.RemoveEvent(1701, 4);
    ASSERT_TRUE(queue.WaitFor(1));
    EXPECT_GE(thread_count_event_test::Clock::now() - start, std::chrono::milliseconds(20));
    EXPECT_EQ(state.GetAngleLowerBody()->GetAngle(), 0.0f) << "only the GUI thread assigns";
    queue.RunAll();
    EXPECT_EQ(state.GetAngleLowerBody()->GetAngle(), 25.0f);
    EXPECT_EQ(state.GetAngleLowerBody()->GetDelay(), 1.0f);
}

// The state dies at two moments: after the task was posted, and while the worker is still waiting.
// There is no state left to inspect, so the test passes by running the tasks without touching
// freed memory.
TEST_F(DelayedCountEvents, DroppedWhenTheTargetStateIsGone)
{
    auto state = std::make_unique<EventState>();
    CountObject object = DelayedAngle(25.0f, 1.0f);
    object.GetCurrentStatus(*state, true, 5);
    ASSERT_TRUE(queue.WaitFor(1));
    state.reset();
    queue.RunAll(); // must not touch the destroyed state

    // Destroyed while still waiting.
    state = std::make_unique<EventState>();
    // At 30 ms per count the reset on the next line normally comes well before the wait ends. The
    // worker still posts: RunAll emptied the queue above, so the task awaited here is this second
    // one.
    object.GetCurrentStatus(*state, true, 30);
    state.reset();
    ASSERT_TRUE(queue.WaitFor(1));
    queue.RunAll();
}

namespace thread_count_event_test
{
// An event of a type no state holds.
class StrayEvent : public CountEvent
{
public:
    StrayEvent() : CountEvent(1703, 1.0f, true) {}
    // The copy has to keep the derived type, since the worker applies a copy and the test needs
    // that copy to match no event of the state.
    CountEvent* Clone() const override { return new StrayEvent(*this); }
    wxString GetTypeName() const override { return "stray"; }
};
} // namespace thread_count_event_test

TEST_F(DelayedCountEvents, AnEventWithoutTargetIsReportedAndNotApplied)
{
    zeq::test::LogCapture log;
    EventState state;
    const EventState before(state);
    CountObject object(1);
    object.AddEvent(new thread_count_event_test::StrayEvent());
    object.GetCurrentStatus(state, true, 10);
    ASSERT_TRUE(queue.WaitFor(1));
    queue.RunAll();
    EXPECT_TRUE(log.Contains("ThreadCountEvent::Entry: Event pointers are not valid"));
    EXPECT_EQ(log.Count(wxLOG_Error), 1);
    // The same event without a worker takes the direct path, which must leave the state alone as
    // well. The error count was checked before this call, so it covers the delayed path alone.
    object.GetCurrentStatus(state, false, 10);
    EXPECT_EQ(zeq::test::EventJson(*state.GetAngleUpperBody()), zeq::test::EventJson(*before.GetAngleUpperBody()));
}

TEST_F(DelayedCountEvents, StoppingDropsPendingApplicationsAndEndsWaitsAtOnce)
{
    EventState state;
    CountObject posted = DelayedAngle(25.0f, 0.5f);
    posted.GetCurrentStatus(state, true, 2);
    ASSERT_TRUE(queue.WaitFor(1)); // posted, not yet run
    // The first worker has posted but may still be counted. Waiting for idle makes the count of 1
    // below belong to the long wait alone.
    ASSERT_TRUE(thread_count_event_test::WaitUntilIdle(std::chrono::milliseconds(2000)));
    CountObject waiting = DelayedAngle(40.0f, 10.0f);
    waiting.GetCurrentStatus(state, true, 500); // a 5000 ms wait
    EXPECT_EQ(ThreadCountEvent::GetRunningCount(), 1u);

    const auto start = thread_count_event_test::Clock::now();
    // One call has to deal with both stages: the task already in the queue and the worker still
    // asleep.
    ThreadCountEvent::DropPending();
    EXPECT_TRUE(thread_count_event_test::WaitUntilIdle(std::chrono::milliseconds(2000)));
    // The sleeping worker had 10 x 500 = 5000 ms to go, so finishing in under 2000 ms shows that
    // its wait was cut short.
    EXPECT_LT(thread_count_event_test::Clock::now() - start, std::chrono::milliseconds(2000));
    // The task posted before the stop is still in the queue and does run, but it must leave the
    // angle at 0 instead of setting 25.
    queue.RunAll();
    EXPECT_EQ(queue.Size(), 0u);
    EXPECT_EQ(state.GetAngleLowerBody()->GetAngle(), 0.0f) << "a stopped view shows no pending event";

    // Applications scheduled after the stop go through again.
    CountObject later = DelayedAngle(60.0f, 1.0f);
    later.GetCurrentStatus(state, true, 1);
    ASSERT_TRUE(queue.WaitFor(1));
    queue.RunAll();
    EXPECT_EQ(state.GetAngleLowerBody()->GetAngle(), 60.0f);
}

// Four waits of 9 x 500 = 4500 ms lie under the 5000 ms limit, so they really start workers. The
// count objects go out of scope in the loop while those workers wait.
TEST_F(DelayedCountEvents, ShutdownJoinsEveryWorkerWithoutWaitingOutTheDelays)
{
    std::vector<std::unique_ptr<EventState>> states;
    for (int i = 0; i < 4; ++i)
    {
        states.push_back(std::make_unique<EventState>());
        CountObject object = DelayedAngle(10.0f * i, 9.0f);
        object.GetCurrentStatus(*states.back(), true, 500);
    }
    EXPECT_EQ(ThreadCountEvent::GetRunningCount(), 4u);
    const auto start = thread_count_event_test::Clock::now();
    ThreadCountEvent::StopAll();
    EXPECT_LT(thread_count_event_test::Clock::now() - start, std::chrono::milliseconds(2000));
    // Checked without polling, unlike after DropPending: StopAll returns once the workers are
    // joined. The empty queue below shows that an interrupted wait posts nothing.
    EXPECT_EQ(ThreadCountEvent::GetRunningCount(), 0u);
    EXPECT_EQ(queue.Size(), 0u);
}

TEST(ThreadCountEventGuiThread, DefaultPosterRunsOnTheApplicationsQueue)
{
    // 500 ms per count and a delay of 1.5 counts: the application arrives after 750 ms.
    ASSERT_NE(wxAppConsole::GetInstance(), nullptr);
    // An empty poster selects the default one, which goes through the wxWidgets application's
    // pending events instead of a TaskQueue.
    ThreadCountEvent::SetPoster({});
    EventState state;
    CountObject object(2);
    object.AddEvent(new CEMarchingTechnique(1722));
    object.GetEvents().front()->SetDelay(1.5f);
    const auto start = thread_count_event_test::Clock::now();
    object.GetCurrentStatus(state, true, 500);
    EXPECT_EQ(state.GetMarchingTechnique()->GetStyle(), 1720);
    // The test thread has to pump the pending events itself, or the posted task would not run. The
    // ten seconds keep a lost task from hanging the test.
    while (state.GetMarchingTechnique()->GetStyle() != 1722 &&
           thread_count_event_test::Clock::now() - start < std::chrono::seconds(10))
    {
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto waited = thread_count_event_test::Clock::now() - start;
    EXPECT_EQ(state.GetMarchingTechnique()->GetStyle(), 1722);
    EXPECT_GE(waited, std::chrono::milliseconds(750));
    // This test has no fixture whose TearDown would stop the workers.
    ThreadCountEvent::StopAll();
}
