// The music player: its states, loading and unloading, and the delayed start of the music on a
// worker thread. The delayed-start tests also run under ThreadSanitizer (scripts/tsan-test).
#include <chrono>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>

#include "ensemble/PerformerListSingleton.h"
#include "support/AudioFixtures.h"
#include "support/TestSupport.h"
#include "timeline/AudioEngine.h"
#include "timeline/DrillMediaCtrl.h"
#include "timeline/MediaThread.h"

namespace media_ctrl_test
{
class MediaPlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { zeq::test::UseSilentAudioDriver(); }

    void SetUp() override
    {
        player = DrillMediaCtrl::Instance();
        PerformerListSingleton::Instance()->SetPlaying(true);
        music = folder.File("music.wav");
        ASSERT_TRUE(zeq::test::WriteAudio(music.utf8_string(), zeq::test::kWav16, 44100, 2, 88200));
    }

    void TearDown() override
    {
        DrillMediaCtrl::DestroyInstance();
        PerformerListSingleton::Instance()->SetPlaying(false);
    }

    static void SetPlaying(bool on) { PerformerListSingleton::Instance()->SetPlaying(on); }

    // Counts the delayed starts that reach the player; the player's own handler runs after.
    void CountStarts()
    {
        player->Bind(
            wxEVT_CHECKBOX,
            [this](wxCommandEvent& event)
            {
                ++starts;
                event.Skip();
            },
            MediaThread::kStartEventId);
    }

    // Runs the queued events until the worker has finished and its post (if any) is handled.
    bool SettleDelayedStart()
    {
        const bool finished = zeq::test::PollUntil([&] { return !player->IsDelayedPlayPending(); });
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        return finished;
    }

    zeq::test::TempFolder folder;
    wxString music;
    DrillMediaCtrl* player = nullptr;
    int starts = 0;
};
} // namespace media_ctrl_test

using media_ctrl_test::MediaPlayer;

TEST_F(MediaPlayer, StatesFollowTheEngine)
{
    ASSERT_TRUE(player->Load(music));
    EXPECT_TRUE(player->IsLoaded());
    EXPECT_EQ(player->Length(), 2000);
    EXPECT_EQ(player->GetState(), 0);
    ASSERT_TRUE(player->Play());
    EXPECT_EQ(player->GetState(), 2);
    ASSERT_TRUE(player->Pause());
    EXPECT_EQ(player->GetState(), 1);
    ASSERT_TRUE(player->Seek(1500));
    EXPECT_EQ(player->Tell(), 1500);
    ASSERT_TRUE(player->Stop());
    EXPECT_EQ(player->GetState(), 0);
    EXPECT_EQ(player->Tell(), 0);
    player->SetVolume(0.5);
    EXPECT_DOUBLE_EQ(player->GetVolume(), 0.5);

    // Played to its end: stopped, and Play starts again from 0.
    ASSERT_TRUE(player->Seek(1900));
    ASSERT_TRUE(player->Play());
    ASSERT_TRUE(zeq::test::PollUntil([&] { return player->GetState() == 0; }));
    EXPECT_EQ(player->Tell(), 2000);
    ASSERT_TRUE(player->Play());
    EXPECT_LT(player->Tell(), 1900);
    EXPECT_EQ(player->GetState(), 2);
}

TEST_F(MediaPlayer, LoadStoresTheAbsolutePathWithDotsResolvedOnly)
{
    const wxString cwd = wxFileName::GetCwd();
    ASSERT_TRUE(wxFileName::SetCwd(folder.Path()));
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("sub")));
    const struct
    {
        wxString given;
        wxString stored;
        bool loads;
    } cases[] = {
        {"sub/../music.wav", folder.File("music.wav"), true},
        {"./music.wav", folder.File("music.wav"), true},
        {"~/music.wav", folder.File("~/music.wav"), false},
        {"$HOME/music.wav", folder.File("$HOME/music.wav"), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.given.utf8_string());
        zeq::test::LogCapture capture;
        EXPECT_EQ(player->Load(c.given), c.loads);
        EXPECT_EQ(player->GetPath(), c.stored);
        EXPECT_EQ(player->IsLoaded(), c.loads);
        EXPECT_TRUE(capture.Contains("DrillMediaCtrl::Load: Filename=" + c.stored.utf8_string()))
            << capture.Text();
    }
    wxFileName::SetCwd(cwd);
}

TEST_F(MediaPlayer, UnloadReleasesTheMusicAndLoadsNothingElse)
{
    // Nothing loaded as far as the player knows: the engine is left alone.
    ASSERT_TRUE(player->Load(music));
    player->SetLoaded(false);
    DrillMediaCtrl::Unload();
    EXPECT_TRUE(AudioEngine::GetInstance()->IsLoaded());

    player->SetLoaded(true);
    zeq::test::LogCapture capture;
    DrillMediaCtrl::Unload();
    EXPECT_FALSE(player->IsLoaded());
    EXPECT_TRUE(player->GetPath().empty());
    EXPECT_FALSE(AudioEngine::GetInstance()->IsLoaded());
    EXPECT_EQ(player->Length(), 0);
    EXPECT_FALSE(capture.Contains("Filename=")) << capture.Text();

    // A new player after the old one went comes with a new, empty engine.
    DrillMediaCtrl::DestroyInstance();
    DrillMediaCtrl::Unload(); // no player: nothing happens
    player = DrillMediaCtrl::Instance();
    EXPECT_FALSE(player->IsLoaded());
    EXPECT_FALSE(AudioEngine::GetInstance()->IsLoaded());
}

TEST_F(MediaPlayer, DelayedPlayPostsOneStartThatPlaysFromZero)
{
    CountStarts();
    ASSERT_TRUE(player->Load(music));
    ASSERT_TRUE(player->Seek(1000));
    player->DelayedPlay(200);
    EXPECT_TRUE(player->IsDelayedPlayPending());
    ASSERT_TRUE(zeq::test::PollUntil(
        [&]
        {
            wxAppConsole::GetInstance()->ProcessPendingEvents();
            return starts > 0;
        }));
    EXPECT_EQ(player->GetState(), 2);
    EXPECT_LT(player->Tell(), 1000);
    ASSERT_TRUE(SettleDelayedStart());
    EXPECT_EQ(starts, 1);
}

TEST_F(MediaPlayer, DelayedPlayAfterPlaybackStoppedStaysSilent)
{
    CountStarts();
    ASSERT_TRUE(player->Load(music));

    // Stopped before the delay ran out: nothing is posted.
    player->DelayedPlay(20);
    SetPlaying(false);
    ASSERT_TRUE(SettleDelayedStart());
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(player->GetState(), 0);

    // Stopped after the start was posted, before the GUI thread handled it: the handler checks.
    SetPlaying(true);
    player->DelayedPlay(1);
    ASSERT_TRUE(zeq::test::PollUntil([&] { return !player->IsDelayedPlayPending(); }));
    SetPlaying(false);
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(player->GetState(), 0);

    // The roster going while the worker waits: the worker reads its own share of the flag.
    SetPlaying(true);
    player->DelayedPlay(20);
    SetPlaying(false);
    PerformerListSingleton::DestroyInstance();
    ASSERT_TRUE(SettleDelayedStart());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(player->GetState(), 0);
}

TEST_F(MediaPlayer, StopOrANewDelayedPlayDropsTheWaitingStart)
{
    CountStarts();
    ASSERT_TRUE(player->Load(music));
    player->DelayedPlay(60000);
    ASSERT_TRUE(player->Stop());
    EXPECT_FALSE(player->IsDelayedPlayPending());

    // A start posted but not yet handled is dropped by Stop as well.
    player->DelayedPlay(1);
    ASSERT_TRUE(zeq::test::PollUntil([&] { return !player->IsDelayedPlayPending(); }));
    ASSERT_TRUE(player->Stop());
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(player->GetState(), 0);

    starts = 0;
    player->DelayedPlay(60000);
    player->DelayedPlay(1);
    ASSERT_TRUE(SettleDelayedStart());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(player->GetState(), 2);
}

TEST_F(MediaPlayer, DestroyingThePlayerEndsAWaitingStartWithoutPosting)
{
    ASSERT_TRUE(player->Load(music));
    const auto begin = std::chrono::steady_clock::now();
    player->DelayedPlay(60000);
    ASSERT_TRUE(player->IsDelayedPlayPending());
    DrillMediaCtrl::DestroyInstance();
    player = nullptr;
    // The wait was cut short, not sat out.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(30));
    EXPECT_FALSE(wxAppConsole::GetInstance()->HasPendingEvents());
    wxAppConsole::GetInstance()->ProcessPendingEvents();
}
