// A delayed count event reaching a performer's current state. Also run under ThreadSanitizer:
//   scripts/tsan-test 'PerformerDelayedEvents.*'
#include "drill/PerformerTestSupport.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ensemble/CEMarchingTechnique.h"
#include "ensemble/ThreadCountEvent.h"

namespace performer_delayed_event_test
{
// Stands in for the GUI thread's queue: workers post, the test thread runs the tasks.
class GuiQueue
{
public:
    void Post(ThreadCountEvent::Task task)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            tasks.push_back(std::move(task));
        }
        posted.notify_all();
    }
    bool WaitFor(std::size_t n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return posted.wait_for(lock, std::chrono::seconds(10), [&] { return tasks.size() >= n; });
    }
    void RunAll()
    {
        std::vector<ThreadCountEvent::Task> ready;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ready.swap(tasks);
        }
        for (auto& task : ready)
            task();
    }

private:
    std::mutex mutex;
    std::condition_variable posted;
    std::vector<ThreadCountEvent::Task> tasks;
};

class PerformerDelayedEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ThreadCountEvent::SetPoster([this](ThreadCountEvent::Task task) { queue.Post(std::move(task)); });
        setList = zeq::test::ResetSetList({8, 8});
        // 300 counts a minute: 200 ms a count.
        setList->SetTempoForSet(300.0f, 1);
        performer = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(4, 0, 0)});
        auto* technique = new CEMarchingTechnique(CEMarchingTechnique::kBicycle);
        technique->SetDelay(0.5f);
        technique->SetPropagate(false);
        performer->AddCountEvent(1, 2, technique);
        setList->SetCurrentSetAndCount(1, 2);
    }
    void TearDown() override
    {
        ThreadCountEvent::StopAll();
        ThreadCountEvent::SetPoster({});
        queue.RunAll();
    }

    GuiQueue queue;
    DrillSetListSingleton* setList = nullptr;
    std::shared_ptr<Performer> performer;
};

TEST_F(PerformerDelayedEvents, ReachesTheCurrentStateOnTheGuiThread)
{
    performer->SetCurrentSetAndCount(1, 2, true);
    // Not before the delay has passed and the GUI thread ran the application.
    EXPECT_EQ(performer->GetCurrentState().GetMarchingTechnique()->GetStyle(), CEMarchingTechnique::kStraightLeg);
    ASSERT_TRUE(queue.WaitFor(1));
    EXPECT_EQ(performer->GetCurrentState().GetMarchingTechnique()->GetStyle(), CEMarchingTechnique::kStraightLeg);
    queue.RunAll();
    EXPECT_EQ(performer->GetCurrentState().GetMarchingTechnique()->GetStyle(), CEMarchingTechnique::kBicycle);

    // A jump applies it at once, delays ignored.
    performer->SetCurrentSetAndCount(1, 0, false);
    performer->SetCurrentSetAndCount(1, 2, false);
    EXPECT_EQ(performer->GetCurrentState().GetMarchingTechnique()->GetStyle(), CEMarchingTechnique::kBicycle);
}

TEST_F(PerformerDelayedEvents, APerformerDeletedMeanwhileIsNeverTouched)
{
    performer->SetCurrentSetAndCount(1, 2, true);
    performer.reset();
    ASSERT_TRUE(queue.WaitFor(1));
    // The application reaches the GUI thread and finds its state gone: it does nothing.
    queue.RunAll();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ThreadCountEvent::GetRunningCount() != 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ThreadCountEvent::GetRunningCount(), 0u);
}
} // namespace performer_delayed_event_test
