// The first step of shutdown ends at once while a delayed music start waits and count events are
// pending, and leaves no worker behind (run under ThreadSanitizer by scripts/tsan-test).
#include <chrono>

#include <gtest/gtest.h>

#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/EventState.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/ThreadCountEvent.h"
#include "frame/PlaybackWorkers.h"
#include "support/AudioFixtures.h"
#include "timeline/DrillMediaCtrl.h"

namespace
{
TEST(ShutdownOrder, StopsPlaybackAndJoinsEveryWorkerAtOnce)
{
    zeq::test::UseSilentAudioDriver();
    PerformerListSingleton::Instance()->SetPlaying(true);
    DrillMediaCtrl* player = DrillMediaCtrl::Instance();
    player->DelayedPlay(4000);
    ASSERT_TRUE(player->IsDelayedPlayPending());
    EventState state;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ThreadCountEvent::Run(
            std::make_unique<ThreadCountEvent>(state, CEAngleLowerBody(10.0f * i, 1.0f), 4000)));
    ASSERT_EQ(ThreadCountEvent::GetRunningCount(), 3u);

    const auto start = std::chrono::steady_clock::now();
    PlaybackWorkers::StopAndJoin();
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_LT(elapsed, std::chrono::seconds(2));
    EXPECT_FALSE(PerformerListSingleton::Instance()->IsPlaying());
    EXPECT_EQ(ThreadCountEvent::GetRunningCount(), 0u);
}
} // namespace
