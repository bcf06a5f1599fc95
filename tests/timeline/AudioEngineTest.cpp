// The audio engine on SDL's dummy driver: loading, transport, positions at the device's rate and
// failed loads.
#include <fstream>

#include <gtest/gtest.h>

#include "support/AudioFixtures.h"
#include "support/TestSupport.h"
#include "timeline/AudioEngine.h"

namespace audio_engine_test
{
// Drives the engine singleton through loading, seeking, playing and unloading, with audio files
// written by each test. SetUp fetches the engine and TearDown destroys it, so neither loaded music
// nor volume reaches the next test. Positions and lengths are in milliseconds. Playback runs on
// the device's own time, so the end of a file is polled for, while loads, seeks, pauses and stops
// are checked straight after the call.
class AudioEngineTest : public ::testing::Test
{
protected:
    // Chosen before the first GetInstance, so that the engine is made on the silent driver.
    static void SetUpTestSuite() { zeq::test::UseSilentAudioDriver(); }

    void SetUp() override { engine = AudioEngine::GetInstance(); }
    void TearDown() override { AudioEngine::DestroyInstance(); }

    // A WAV of ms milliseconds at 44.1 kHz stereo in the test's folder.
    wxString Music(const char* name, std::int64_t ms)
    {
        const wxString path = folder.File(name);
        // EXPECT, because GoogleTest's fatal assertions cannot stand in a method that returns a
        // value. Multiplying before dividing keeps short lengths exact: 150 ms gives 6615 frames.
        EXPECT_TRUE(
            zeq::test::WriteAudio(path.utf8_string(), zeq::test::kWav16, 44100, 2, ms * 44100 / 1000));
        return path;
    }

    zeq::test::TempFolder folder;
    AudioEngine* engine = nullptr;
};
} // namespace audio_engine_test

using audio_engine_test::AudioEngineTest;

TEST_F(AudioEngineTest, LoadsAtTheDeviceRateAndSeeksThere)
{
    ASSERT_TRUE(engine->LoadFile(Music("two.wav", 2000)));
    EXPECT_TRUE(engine->IsLoaded());
    EXPECT_EQ(engine->GetLength(), 2000);
    EXPECT_EQ(engine->GetPosition(), 0);

    // The dummy device runs at 48 kHz: 1500 ms is frame 72000, read back at once.
    const struct
    {
        std::int64_t seek;
        std::int64_t position;
    } seeks[] = {{1500, 1500},      {1, 1},        {-300, 0}, {1999, 1999}, {5000, 2000},
                 {INT64_MAX, 2000}, {INT64_MIN, 0}};
    // A seek outside the music succeeds and is clamped: -300 reads back as 0, and 5000 as the
    // length, 2000. The INT64 limits would overflow if multiplied by the rate before clamping.
    for (const auto& s : seeks)
    {
        SCOPED_TRACE(s.seek);
        EXPECT_TRUE(engine->Seek(s.seek));
        EXPECT_EQ(engine->GetPosition(), s.position);
    }
}

TEST_F(AudioEngineTest, ReadsMp3AndFlac)
{
    const struct
    {
        const char* name;
        int format;
        int rate;
    } files[] = {{"song.mp3", zeq::test::kMp3, 44100}, {"song.flac", zeq::test::kFlac16, 96000}};
    for (const auto& f : files)
    {
        SCOPED_TRACE(f.name);
        const wxString path = folder.File(f.name);
        // One and a half times the rate is 1500 ms for either file: 66150 frames at 44100 and
        // 144000 at 96000. The second load replaces the first without an Unload between.
        ASSERT_TRUE(zeq::test::WriteAudio(path.utf8_string(), f.format, f.rate, 2, f.rate * 3 / 2));
        ASSERT_TRUE(engine->LoadFile(path));
        EXPECT_EQ(engine->GetLength(), 1500);
    }
}

TEST_F(AudioEngineTest, TransportStates)
{
    ASSERT_TRUE(engine->LoadFile(Music("two.wav", 2000)));
    EXPECT_FALSE(engine->Pause()); // not playing
    EXPECT_TRUE(engine->Stop());   // loaded but never played
    EXPECT_EQ(engine->GetPosition(), 0);

    ASSERT_TRUE(engine->Play());
    EXPECT_TRUE(engine->IsPlaying());
    EXPECT_FALSE(engine->IsPaused());
    ASSERT_TRUE(engine->Pause());
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_TRUE(engine->IsPaused());
    const std::int64_t pausedAt = engine->GetPosition();
    EXPECT_EQ(engine->GetPosition(), pausedAt);
    ASSERT_TRUE(engine->Play());
    // Not strictly greater: the device may have taken no sound yet since Play returned.
    EXPECT_GE(engine->GetPosition(), pausedAt);
    ASSERT_TRUE(engine->Stop());
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_FALSE(engine->IsPaused());
    EXPECT_EQ(engine->GetPosition(), 0);
}

TEST_F(AudioEngineTest, PlayedOutStopsAndPlaysAgainFromTheStart)
{
    ASSERT_TRUE(engine->LoadFile(Music("short.wav", 150)));
    ASSERT_TRUE(engine->Play());
    ASSERT_TRUE(zeq::test::PollUntil([&] { return !engine->IsPlaying(); }));
    EXPECT_FALSE(engine->IsPaused());
    // Music that ran out stays at its end, whereas Stop goes back to 0.
    EXPECT_EQ(engine->GetPosition(), 150);

    ASSERT_TRUE(engine->Play());
    EXPECT_LT(engine->GetPosition(), 150);
    ASSERT_TRUE(zeq::test::PollUntil([&] { return !engine->IsPlaying(); }));

    // Sought to the end is not played out: Play starts there, so it ends at once.
    ASSERT_TRUE(engine->Seek(150));
    ASSERT_TRUE(engine->Play());
    ASSERT_TRUE(zeq::test::PollUntil([&] { return !engine->IsPlaying(); }));
    EXPECT_EQ(engine->GetPosition(), 150);
}

TEST_F(AudioEngineTest, NothingLoadedRefusesTransport)
{
    EXPECT_FALSE(engine->Play());
    EXPECT_FALSE(engine->Pause());
    EXPECT_FALSE(engine->Stop());
    EXPECT_FALSE(engine->Seek(100));
    EXPECT_EQ(engine->GetPosition(), 0);
    EXPECT_EQ(engine->GetLength(), 0);
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_FALSE(engine->IsPaused());
}

TEST_F(AudioEngineTest, FailedLoadLogsAndLeavesNothingLoaded)
{
    const wxString good = Music("good.wav", 500);
    const wxString truncated = Music("truncated.wav", 500);
    // 500 ms of 16-bit stereo is 22050 frames, or 88200 bytes of samples, so the cut leaves the
    // file short of its sound.
    ASSERT_TRUE(zeq::test::CutFile(truncated.utf8_string(), 30000));
    const wxString text = folder.File("readme.wav");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the engine opens it.
    std::ofstream(text.utf8_string()) << "plain text, not audio\n";
    const wxString cases[] = {folder.File("missing.wav"), truncated, text, folder.Path(), "/dev/null"};
    for (const wxString& path : cases)
    {
        SCOPED_TRACE(path.utf8_string());
        // Good music is playing before every case, so a failed load must also drop what was there.
        ASSERT_TRUE(engine->LoadFile(good));
        ASSERT_TRUE(engine->Play());
        // Begun after the good load, so the one error counted below comes from the failing load
        // alone.
        zeq::test::LogCapture capture;
        EXPECT_FALSE(engine->LoadFile(path));
        EXPECT_TRUE(capture.Contains(
            "AudioEngine::LoadFile: Failed to load audio file: " + path.utf8_string() + " (error: "))
            << capture.Text();
        EXPECT_EQ(capture.Count(wxLOG_Error), 1);
        EXPECT_FALSE(engine->IsLoaded());
        EXPECT_FALSE(engine->IsPlaying());
        EXPECT_EQ(engine->GetLength(), 0);
        EXPECT_FALSE(engine->Play());
    }
}

TEST_F(AudioEngineTest, MusicOverAnHourIsRefused)
{
    // 61 minutes of silence at 1 kHz: small on disk, over the limit however it is converted.
    const wxString path = folder.File("long.wav");
    // 3,660,000 frames at 1000 a second last 3660 s, one minute over the hour.
    ASSERT_TRUE(zeq::test::WriteAudio(path.utf8_string(), zeq::test::kWavU8, 1000, 1, 61 * 60 * 1000, true));
    zeq::test::LogCapture capture;
    EXPECT_FALSE(engine->LoadFile(path));
    EXPECT_TRUE(capture.Contains("Failed to load audio file: ")) << capture.Text();
    EXPECT_FALSE(engine->IsLoaded());
}

TEST_F(AudioEngineTest, UnloadAndVolume)
{
    // Set with nothing loaded: the volume has to outlast both the load and the unload below.
    engine->SetVolume(0.25);
    EXPECT_DOUBLE_EQ(engine->GetVolume(), 0.25);
    ASSERT_TRUE(engine->LoadFile(Music("two.wav", 2000)));
    EXPECT_DOUBLE_EQ(engine->GetVolume(), 0.25);
    ASSERT_TRUE(engine->Play());

    engine->Unload();
    EXPECT_FALSE(engine->IsLoaded());
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_EQ(engine->GetLength(), 0);
    EXPECT_DOUBLE_EQ(engine->GetVolume(), 0.25);
    engine->Unload(); // nothing loaded: nothing happens
    EXPECT_FALSE(engine->IsLoaded());
}

TEST_F(AudioEngineTest, RestartOfARunningDeviceSucceedsQuietly)
{
    zeq::test::LogCapture capture;
    EXPECT_TRUE(engine->RestartDeviceIfNeeded());
    EXPECT_TRUE(engine->EnsureDeviceRunning());
    EXPECT_EQ(capture.Count(wxLOG_Warning) + capture.Count(wxLOG_Error), 0) << capture.Text();
}
