// Playback driven by a scripted clock over a timeline of 500 ms per count, and the metronome's
// thread: what rings, when it ends and that a stop ends it at once.
#include <atomic>
#include <cmath>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "drill/DrillLocation.h"
#include "drill/Group.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/PlaybackRange.h"
#include "ensemble/ThreadMetronome.h"
#include "ensemble/TimelineModel.h"
#include "ensemble/TimelineTestSupport.h"
#include "models/props/PropBase.h"
#include "support/BoxProp.h"
#include "support/DrillBuilder.h"
#include "support/FakeServices.h"

namespace playback_driver_test
{
// Waits for the condition, at most the timeout; true when it came.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

class TimelineWindows : public zeq::test::FakeWindowServices
{
public:
    bool musicLoaded = false;
    bool musicPlaying = false;
    std::vector<std::int64_t> musicStarts;
    // Called while playback starts; set by the test that watches the frame drawn ahead.
    std::function<void()> onPrepare;
    int viewMode = 0;
    int GetViewMode() override { return viewMode; }
    void PrepareViewForPlayback() override
    {
        if (onPrepare)
            onPrepare();
    }
    bool IsMusicLoaded() override { return musicLoaded; }
    bool IsMusicPlaying() override { return musicPlaying; }
    void PlayMusicFrom(std::int64_t ms) override { musicStarts.push_back(ms); }
};

class PlaybackDriver : public ::testing::Test
{
protected:
    TimelineModel& timeline = DrillSetListSingleton::Instance()->GetTimelineModel();
    TimelineWindows windows;
    std::unique_ptr<zeq::test::ScopedInstall<WindowServices>> install;
    DrillSetListSingleton* sets = nullptr;
    PerformerListSingleton* roster = nullptr;
    std::int64_t now = 1000000;
    std::atomic<int> bells {0};

    void Build(int setCount)
    {
        sets = zeq::test::DrillBuilder().Sets(setCount, 8).Performers(3).Build();
        for (int s = 1; s <= setCount; ++s)
            sets->GetDrillSetAt(s)->SetTempo(120.0f);
        timeline.Reset();
        timeline.CalculateSetAndCount();
        PlaybackRange& range = timeline.GetActivePlaybackRangeRef();
        range.SetStart(DrillLocation(1, 0, 0));
        range.SetEnd(DrillLocation(setCount, 0, 0));
        install = std::make_unique<zeq::test::ScopedInstall<WindowServices>>(&windows);
        roster = GetPLS();
        PerformerListSingleton::SetWallClock([this] { return now; });
        ThreadMetronome::SetBellPoster([this] { bells.fetch_add(1); });
    }

    void TearDown() override
    {
        if (roster && roster->IsPlaying())
            roster->StopPlayback();
        ThreadMetronome::StopAll();
        ThreadMetronome::SetBellPoster(nullptr);
        PerformerListSingleton::SetWallClock(nullptr);
        PerformerListSingleton::DestroyInstance();
        roster = nullptr;
        install.reset();
        // The time model is the set list's: the next test starts without the locks set here.
        timeline_test::Unlocked(timeline);
        timeline.SetLoopPlayback(false);
        if (sets)
            sets->ClearSetList();
        sets = nullptr;
    }

    // Steps the wall clock by step ms until it has run for total ms.
    void RunFor(std::int64_t total, std::int64_t step = 10)
    {
        for (std::int64_t t = 0; t < total && roster->IsPlaying(); t += step)
        {
            now += step;
            roster->update(now, false);
        }
    }

    int Set() const { return sets->GetCurrentSet(); }
    int Count() const { return sets->GetCurrentCount(); }
};

TEST_F(PlaybackDriver, OneSetPlaysNothingAndASecondStartStops)
{
    Build(1);
    roster->StartPlayback();
    EXPECT_FALSE(roster->IsPlaying());

    TearDown();
    Build(3);
    roster->StartPlayback();
    EXPECT_TRUE(roster->IsPlaying());
    roster->StartPlayback();
    EXPECT_FALSE(roster->IsPlaying());
}

TEST_F(PlaybackDriver, CountsFollowTheClockAtEachSpeed)
{
    struct Case
    {
        int speed;
        std::int64_t eightCountsMs;
    };
    for (const Case c : {Case {0, 4000}, Case {2, 1000}, Case {1, 16000}})
    {
        Build(3);
        roster->SetSpeedMode(c.speed);
        roster->StartPlayback();
        roster->update(now, false);
        RunFor(c.eightCountsMs - 20);
        EXPECT_EQ(Set(), 1) << "speed " << c.speed;
        EXPECT_EQ(Count(), 7) << "speed " << c.speed;
        RunFor(40);
        EXPECT_EQ(Set(), 2) << "speed " << c.speed;
        EXPECT_EQ(Count(), 0) << "speed " << c.speed;
        TearDown();
    }
}

using zeq::test::BoxProp;

TEST_F(PlaybackDriver, MarchersStandOnThePropsTheyCrossAndOnTheGroundElsewhere)
{
    Build(3);
    const auto& performers = PerformerListSingleton::GetPerformers();
    ASSERT_EQ(performers.size(), 3u);
    // The first marcher crosses the box from x = 0 to x = 8, the second stays beside it; the box's
    // carrier comes after both in the roster.
    for (int s = 1; s <= 3; ++s)
    {
        performers[0]->SetPositionFromVector(VECTOR3(s == 1 ? 0.0f : 8.0f, 0.0f, 0.0f), s, 0);
        performers[1]->SetPositionFromVector(VECTOR3(4.0f, 5.0f, 0.0f), s, 0);
        performers[2]->SetPositionFromVector(VECTOR3(4.0f, 0.0f, 0.0f), s, 0);
    }
    performers[2]->SetProp(new BoxProp(1.5f));
    sets->SetCurrentSetAndCount(1, 0);
    roster->StartPlayback();
    int onTheBox = 0;
    int onTheGround = 0;
    for (int step = 0; step < 400 && Set() == 1; ++step)
    {
        now += 10;
        roster->update(now, false);
        const VECTOR3& p = performers[0]->GetPosition();
        const float expected = std::abs(p.v[0] - 4.0f) <= 1.0f ? 1.5f : 0.0f;
        ASSERT_FLOAT_EQ(p.v[2], expected) << "x " << p.v[0];
        (expected > 0.0f ? onTheBox : onTheGround) += 1;
        ASSERT_FLOAT_EQ(performers[1]->GetPosition().v[2], 0.0f);
    }
    EXPECT_GT(onTheBox, 10);
    EXPECT_GT(onTheGround, 10);
}

TEST_F(PlaybackDriver, ALateStepAdvancesOneCountAndCatchesUp)
{
    Build(3);
    roster->StartPlayback();
    roster->update(now, false);
    now += 1600;
    roster->update(now, false);
    EXPECT_EQ(Count(), 1);
    roster->update(now + 5, false);
    EXPECT_EQ(Count(), 2);
    roster->update(now + 10, false);
    EXPECT_EQ(Count(), 3);
    roster->update(now + 15, false);
    EXPECT_EQ(Count(), 3);
}

TEST_F(PlaybackDriver, RangeEndAndLastSetStopLoopStartsAgain)
{
    Build(3);
    timeline.GetActivePlaybackRangeRef().SetEnd(DrillLocation(1, 4, 0));
    roster->StartPlayback();
    roster->update(now, false);
    RunFor(2600);
    EXPECT_FALSE(roster->IsPlaying());
    EXPECT_EQ(Set(), 1);

    // The end stays past the last set while the location goes back to the start: moving the
    // location moves an end that is not locked.
    timeline.GetActivePlaybackRangeRef().SetEnd(DrillLocation(9, 0, 0));
    timeline.LockPlaybackRange(PlaybackRange::kEnd, true);
    sets->SetCurrentSetAndCount(1, 0);
    ASSERT_EQ(timeline.GetActivePlaybackRange().GetEnd(), DrillLocation(9, 0, 0));
    roster->StartPlayback();
    roster->update(now, false);
    RunFor(9000);
    EXPECT_FALSE(roster->IsPlaying()) << "the last set ends playback even when the range ends later";

    timeline.SetLoopPlayback(true);
    sets->SetCurrentSetAndCount(1, 0);
    roster->StartPlayback();
    const std::uint64_t starts = roster->GetPlaybackStarts();
    roster->update(now, false);
    RunFor(8100);
    EXPECT_TRUE(roster->IsPlaying());
    EXPECT_EQ(roster->GetPlaybackStarts(), starts + 1);
    EXPECT_EQ(Set(), 1);
}

// A tool that turns busy while the drill plays (a form tool opened then, waiting for the points of
// a new form) has nothing under way, as the field view takes no edit while the drill plays: the
// counts go on, a loop starts its next round and a stop keeps the count reached. Only a start the
// user asks for is refused while the tool is busy.
TEST_F(PlaybackDriver, ABusyToolHoldsBackNeitherTheCountsNorTheLoop)
{
    Build(3);
    timeline.SetLoopPlayback(true);
    roster->StartPlayback();
    const std::uint64_t starts = roster->GetPlaybackStarts();
    roster->update(now, false);
    windows.toolBusy = true;
    // 500 ms a count.
    RunFor(2100);
    EXPECT_EQ(Set(), 1);
    EXPECT_EQ(Count(), 4) << "the counts stood still under the busy tool";
    // The two sets played through: the loop's next round.
    RunFor(6000);
    ASSERT_TRUE(roster->IsPlaying()) << "the loop did not start its next round under the busy tool";
    EXPECT_EQ(roster->GetPlaybackStarts(), starts + 1);
    EXPECT_EQ(Set(), 1);
    RunFor(1100);
    EXPECT_EQ(Count(), 2);
    roster->StopPlayback();
    EXPECT_EQ(Set(), 1);
    EXPECT_EQ(Count(), 2) << "the stop did not keep the count reached";
    roster->StartPlayback();
    EXPECT_FALSE(roster->IsPlaying()) << "a start is refused while the tool is busy";
    windows.toolBusy = false;
}

// Looping a range pushed for one playback (Play All's whole drill, over a range of set 2 alone):
// each round plays the whole drill again, from set 1, with the pushed range kept for it; a stop
// then gives the old range back.
TEST_F(PlaybackDriver, ALoopingPlayAllPlaysTheWholeDrillEachRound)
{
    Build(4);
    PlaybackRange& own = timeline.GetActivePlaybackRangeRef();
    own.SetStart(DrillLocation(2, 0, 0));
    own.SetEnd(DrillLocation(3, 0, 0));
    timeline.LockPlaybackRange(PlaybackRange::kStart, true);
    timeline.LockPlaybackRange(PlaybackRange::kEnd, true);
    const int depth = timeline.GetPlaybackRangeStackSize();
    // As Play All pushes it.
    timeline.PushPlaybackRange();
    timeline.GetActivePlaybackRangeRef().SetStart(DrillLocation(1, 0, 0));
    timeline.GetActivePlaybackRangeRef().SetEnd(DrillLocation(4, 0, 0));
    timeline.SetLoopPlayback(true);
    roster->StartPlayback();
    const std::uint64_t starts = roster->GetPlaybackStarts();
    roster->update(now, false);
    // Three sets of 8 counts at 120: 12 seconds a round.
    RunFor(12100);
    ASSERT_TRUE(roster->IsPlaying());
    EXPECT_EQ(roster->GetPlaybackStarts(), starts + 1) << "one new round";
    EXPECT_EQ(Set(), 1) << "the new round starts from the whole drill's start";
    EXPECT_EQ(timeline.GetPlaybackRangeStackSize(), depth + 1);
    RunFor(4500);
    EXPECT_EQ(Set(), 2);
    EXPECT_EQ(roster->GetPlaybackStarts(), starts + 1) << "rounds of the old range, one after another";

    roster->StopPlayback();
    EXPECT_EQ(timeline.GetPlaybackRangeStackSize(), depth);
    EXPECT_EQ(timeline.GetActivePlaybackRange().GetStart(), DrillLocation(2, 0, 0));
    EXPECT_EQ(timeline.GetActivePlaybackRange().GetEnd(), DrillLocation(3, 0, 0));
}

TEST_F(PlaybackDriver, TheSourceFlagRebasesOnceOntoTheMusic)
{
    Build(3);
    windows.musicLoaded = true;
    roster->StartPlayback();
    ASSERT_EQ(windows.musicStarts.size(), 1u);
    const std::int64_t start = windows.musicStarts[0];
    windows.musicPlaying = true;
    now += 30;
    roster->update(start + 30, true);
    EXPECT_EQ(Count(), 0);
    roster->update(start + 510, false);
    EXPECT_EQ(Count(), 1);
    // The music position is far below the wall clock; a step without the flag does not rebase.
    roster->update(start + 1010, false);
    EXPECT_EQ(Count(), 2);
    // Back on the wall clock, far ahead of the show time: one count per step.
    windows.musicPlaying = false;
    now += 100000;
    roster->update(now, true);
    EXPECT_EQ(Count(), 3);
    roster->update(now + 5, false);
    EXPECT_EQ(Count(), 4);
}

TEST_F(PlaybackDriver, TheFrameDrawnAheadComesBeforeTheMusicAndTheClock)
{
    Build(3);
    windows.musicLoaded = true;
    // The range's start stays at set 1 while the location moves.
    timeline.LockPlaybackRange(PlaybackRange::kStart, true);
    sets->SetCurrentSetAndCount(2, 5);
    struct Seen
    {
        int calls = 0;
        bool playing = false;
        std::string drawFunction;
        int set = 0;
        int count = -1;
        std::size_t musicStarts = 99;
    } seen;
    windows.onPrepare = [&]
    {
        ++seen.calls;
        seen.playing = roster->IsPlaying();
        Group* group = roster->GetFunctionList().GetGroupByName("PLS");
        seen.drawFunction = group && group->GetSize() == 1 ? group->GetMemberAt(0)->GetName() : std::string();
        seen.set = Set();
        seen.count = Count();
        seen.musicStarts = windows.musicStarts.size();
        // A slow frame: the clock runs on while it is drawn.
        now += 700;
    };
    roster->StartPlayback();
    EXPECT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.playing);
    EXPECT_EQ(seen.drawFunction, "update");
    EXPECT_EQ(seen.set, 1);
    EXPECT_EQ(seen.count, 0);
    EXPECT_EQ(seen.musicStarts, 0u);
    // The clock starts after the frame: none of the first count went to it.
    roster->update(now, false);
    RunFor(490);
    EXPECT_EQ(Count(), 0);
    RunFor(20);
    EXPECT_EQ(Count(), 1);
    roster->StopPlayback();

    // A video capture steps its own clock and draws its own frames: nothing is drawn ahead.
    windows.viewMode = 99;
    roster->StartPlayback();
    EXPECT_EQ(seen.calls, 1);
}

// A stop leaves the drill where playback reached: the set list's location (the readouts, the timeline)
// and every performer's place and state at that count, in a set's first subset and in a later one,
// from a range the user set and from the whole drill's range that Play All pushes.
TEST_F(PlaybackDriver, AStopLeavesTheDrillAtTheCountPlaybackReached)
{
    struct Case
    {
        const char* name;
        std::int64_t playedMs;
        int set;
        int count;
        bool playAll;
    };
    // 8 counts of 500 ms a set; set 3 is split into subsets at count 4.
    for (const Case c : {Case {"mid-set", 4 * 4000 + 3 * 500 + 250, 5, 3, false},
                         Case {"first count of a set", 3 * 4000 + 250, 4, 0, false},
                         Case {"later subset", 2 * 4000 + 6 * 500 + 250, 3, 6, false},
                         Case {"whole drill", 3 * 4000 + 5 * 500 + 250, 4, 5, true}})
    {
        SCOPED_TRACE(c.name);
        Build(7);
        sets->SplitSubsetAt(3, 4);
        timeline.CalculateSetAndCount();
        const auto& performers = PerformerListSingleton::GetPerformers();
        for (int s = 1; s <= 7; ++s)
            performers[0]->SetPositionFromVector(VECTOR3(static_cast<float>(s) * 8.0f, 0.0f, 0.0f), s, 0);
        sets->SetCurrentSetAndCount(1, 0);
        const int depth = timeline.GetPlaybackRangeStackSize();
        if (c.playAll)
            timeline.PushPlaybackRange();
        PlaybackRange& range = timeline.GetActivePlaybackRangeRef();
        range.SetStart(DrillLocation(1, 0, 0));
        range.SetEnd(DrillLocation(7, 0, 0));
        timeline.LockPlaybackRange(PlaybackRange::kStart, true);
        timeline.LockPlaybackRange(PlaybackRange::kEnd, true);
        roster->StartPlayback();
        roster->update(now, false);
        RunFor(c.playedMs);
        ASSERT_TRUE(roster->IsPlaying());
        ASSERT_EQ(Set(), c.set);
        ASSERT_EQ(Count(), c.count);
        roster->StopPlayback();

        EXPECT_EQ(Set(), c.set);
        EXPECT_EQ(Count(), c.count);
        EXPECT_EQ(timeline.GetPlaybackRangeStackSize(), depth);
        // The performer stands where a jump to that count puts it.
        const float stoppedX = performers[0]->GetPosition().v[0];
        sets->SetCurrentSetAndCount(1, 0);
        sets->SetCurrentSetAndCount(c.set, c.count);
        EXPECT_NEAR(stoppedX, performers[0]->GetPosition().v[0], 0.01f);
        TearDown();
    }
}

TEST_F(PlaybackDriver, TheMetronomeRingsFromCountOneAndAStopEndsIt)
{
    Build(3);
    timeline.SetMetronomeOn(true);
    roster->StartPlayback();
    roster->update(now, false);
    EXPECT_EQ(ThreadMetronome::GetRunningCount(), 0u);
    RunFor(520);
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(WaitFor([&] { return bells.load() >= 1; }));
    EXPECT_EQ(ThreadMetronome::GetRunningCount(), 1u);
    roster->StopPlayback();
    EXPECT_EQ(ThreadMetronome::GetRunningCount(), 0u);
}

TEST(Metronome, PeriodFromTheTempo)
{
    EXPECT_EQ(ThreadMetronome(nullptr, nullptr, 120.0f, 8).GetPeriod(), 500);
    EXPECT_EQ(ThreadMetronome(nullptr, nullptr, 0.0f, 8).GetPeriod(), 1000);
    EXPECT_EQ(ThreadMetronome(nullptr, nullptr, 7.0f, 8).GetPeriod(), 8571);
}

class MetronomeThread : public ::testing::Test
{
protected:
    std::shared_ptr<std::atomic<bool>> toggle = std::make_shared<std::atomic<bool>>(true);
    std::shared_ptr<std::atomic<bool>> playing = std::make_shared<std::atomic<bool>>(true);
    std::atomic<int> bells {0};

    void SetUp() override
    {
        ThreadMetronome::SetBellPoster([this] { bells.fetch_add(1); });
    }
    void TearDown() override
    {
        ThreadMetronome::StopAll();
        ThreadMetronome::SetBellPoster(nullptr);
    }
    void Run(float tempo, int beats)
    {
        ASSERT_TRUE(ThreadMetronome::Run(std::make_unique<ThreadMetronome>(toggle, playing, tempo, beats)));
    }
    static bool Finished() { return ThreadMetronome::GetRunningCount() == 0; }
};

TEST_F(MetronomeThread, RingsOncePerBeat)
{
    Run(6000.0f, 8);
    ASSERT_TRUE(WaitFor(Finished));
    EXPECT_EQ(bells.load(), 8);
}

TEST_F(MetronomeThread, EndsAtTheNextBeatWhenToggledOffOrPlaybackStops)
{
    for (auto* flag : {&toggle, &playing})
    {
        bells = 0;
        toggle->store(true);
        playing->store(true);
        Run(600.0f, 8);
        ASSERT_TRUE(WaitFor([&] { return bells.load() == 1; }));
        (*flag)->store(false);
        ASSERT_TRUE(WaitFor(Finished));
        EXPECT_EQ(bells.load(), 1);
    }
}

TEST_F(MetronomeThread, AStopWakesALongWait)
{
    Run(1.0f, 8);
    ASSERT_TRUE(WaitFor([&] { return bells.load() == 1; }));
    const auto before = std::chrono::steady_clock::now();
    ThreadMetronome::StopAll();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_TRUE(Finished());
    EXPECT_EQ(bells.load(), 1);
}
} // namespace playback_driver_test
