// Decoding music files whole, converting them to the output's format, and refusing what is not a
// whole, regular music file.
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/AudioDecode.h"
#include "platform/AudioOutput.h"
#include "support/AudioFixtures.h"
#include "support/TestSupport.h"

namespace audio_decode_test
{
struct Conversion
{
    const char* name;
    int format;
    int rate;
    int channels;
    std::int64_t frames;
    int outRate;
    int outChannels;
    std::int64_t expectedFrames;
};

float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    float peak = 0.0f;
    for (std::size_t i = from; i < to && i < samples.size(); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

std::string Path(const zeq::test::TempFolder& folder, const char* name)
{
    return folder.File(name).utf8_string();
}
} // namespace audio_decode_test

using audio_decode_test::Conversion;
using audio_decode_test::Path;
using audio_decode_test::Peak;

TEST(AudioDecode, ConvertsToTheOutputFormatAtTheExactLength)
{
    const Conversion cases[] = {
        {"wav-44k-stereo.wav", zeq::test::kWav16, 44100, 2, 88200, 48000, 2, 96000},
        {"flac-48k-mono.flac", zeq::test::kFlac16, 48000, 1, 96000, 48000, 2, 96000},
        {"mp3-44k-stereo.mp3", zeq::test::kMp3, 44100, 2, 88200, 48000, 2, 96000},
        {"wav-48k-stereo.wav", zeq::test::kWav16, 48000, 2, 4800, 48000, 2, 4800},
        {"wav-22k-mono.wav", zeq::test::kWav16, 22050, 1, 33075, 44100, 1, 66150},
    };
    zeq::test::TempFolder folder;
    for (const Conversion& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = Path(folder, c.name);
        ASSERT_TRUE(zeq::test::WriteAudio(path, c.format, c.rate, c.channels, c.frames));
        std::vector<float> samples;
        const zeq::audio::DecodeResult result =
            zeq::audio::DecodeAudioFile(path, c.outRate, c.outChannels, 60000, samples);
        ASSERT_TRUE(result.Ok()) << result.code << " " << result.reason;
        ASSERT_EQ(static_cast<std::int64_t>(samples.size()), c.expectedFrames * c.outChannels);
        // The tone reaches the very end: the converter's last milliseconds are not dropped.
        const std::size_t tail = static_cast<std::size_t>(c.outRate / 200 * c.outChannels);
        EXPECT_GT(Peak(samples, samples.size() - tail, samples.size()), 0.1f);
        EXPECT_GT(Peak(samples, 0, tail), 0.1f);
    }
}

TEST(AudioDecode, OpensOnlyRegularFiles)
{
    zeq::test::TempFolder folder;
    const std::string fifo = Path(folder, "music.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct
    {
        std::string path;
        int code;
    } cases[] = {
        {fifo, zeq::audio::kNotRegularFile}, // would block a plain open until a writer came
        {"/dev/zero", zeq::audio::kNotRegularFile},
        {folder.Path().utf8_string(), zeq::audio::kNotRegularFile},
        {Path(folder, "missing.mp3"), zeq::audio::kCannotOpen},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::vector<float> samples{1.0f};
        const zeq::audio::DecodeResult result = zeq::audio::DecodeAudioFile(c.path, 48000, 2, 60000, samples);
        EXPECT_EQ(result.code, c.code) << result.reason;
        EXPECT_TRUE(samples.empty());
    }
}

TEST(AudioDecode, DamagedFilesFailWhole)
{
    zeq::test::TempFolder folder;
    const std::string text = Path(folder, "notes.mp3");
    std::ofstream(text) << "These are not the notes you are looking for.\n";
    const std::string empty = Path(folder, "empty.wav");
    std::ofstream(empty).close();

    const std::string headerCut = Path(folder, "header-cut.wav");
    ASSERT_TRUE(zeq::test::WriteAudio(headerCut, zeq::test::kWav16, 44100, 2, 44100));
    ASSERT_TRUE(zeq::test::CutFile(headerCut, 30));
    const std::string dataCut = Path(folder, "data-cut.wav");
    ASSERT_TRUE(zeq::test::WriteAudio(dataCut, zeq::test::kWav16, 44100, 2, 44100));
    ASSERT_TRUE(zeq::test::CutFile(dataCut, 50000));
    const std::string flacCut = Path(folder, "cut.flac");
    ASSERT_TRUE(zeq::test::WriteAudio(flacCut, zeq::test::kFlac16, 44100, 2, 88200));
    ASSERT_TRUE(zeq::test::CutFile(flacCut, 20000));
    const std::string mp3Cut = Path(folder, "cut.mp3");
    ASSERT_TRUE(zeq::test::WriteAudio(mp3Cut, zeq::test::kMp3, 44100, 2, 88200 * 3));
    struct stat mp3
    {
    };
    ASSERT_EQ(::stat(mp3Cut.c_str(), &mp3), 0);
    ASSERT_TRUE(zeq::test::CutFile(mp3Cut, static_cast<long>(mp3.st_size / 3)));

    const struct
    {
        std::string path;
        bool decoderCode; // libsndfile's own code (it cannot open the file) rather than ours
    } cases[] = {
        {text, true}, {empty, true}, {headerCut, true}, {dataCut, false}, {flacCut, false}, {mp3Cut, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::vector<float> samples;
        const zeq::audio::DecodeResult result = zeq::audio::DecodeAudioFile(c.path, 48000, 2, 60000, samples);
        EXPECT_FALSE(result.Ok());
        if (c.decoderCode)
            EXPECT_GT(result.code, 0) << result.reason;
        else
            EXPECT_EQ(result.code, zeq::audio::kTruncated) << result.reason;
        EXPECT_TRUE(samples.empty());
    }
}

TEST(AudioDecode, UnknownLengthInAWavHeaderIsNotACut)
{
    // Writers that stream a WAV put 0xFFFFFFFF where they did not know the data's size.
    zeq::test::TempFolder folder;
    const std::string path = Path(folder, "streamed.wav");
    ASSERT_TRUE(zeq::test::WriteAudio(path, zeq::test::kWav16, 48000, 2, 4800));
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(40); // the size field of the data chunk of a plain 44-byte header
        const char unknown[4] = {'\xff', '\xff', '\xff', '\xff'};
        file.write(unknown, 4);
    }
    std::vector<float> samples;
    const zeq::audio::DecodeResult result = zeq::audio::DecodeAudioFile(path, 48000, 2, 60000, samples);
    ASSERT_TRUE(result.Ok()) << result.code << " " << result.reason;
    EXPECT_EQ(samples.size(), 4800u * 2);
}

TEST(AudioDecode, LengthIsCapped)
{
    zeq::test::TempFolder folder;
    const std::string path = Path(folder, "two-seconds.wav");
    ASSERT_TRUE(zeq::test::WriteAudio(path, zeq::test::kWavU8, 1000, 1, 2000));
    std::vector<float> samples;
    EXPECT_TRUE(zeq::audio::DecodeAudioFile(path, 1000, 1, 2000, samples).Ok());
    EXPECT_EQ(samples.size(), 2000u);
    EXPECT_EQ(zeq::audio::DecodeAudioFile(path, 1000, 1, 1999, samples).code, zeq::audio::kTooLong);
    EXPECT_TRUE(samples.empty());
}

TEST(AudioOutput, DeviceStopsAndStartsAgain)
{
    zeq::test::UseSilentAudioDriver();
    zeq::audio::AudioOutput output;
    ASSERT_TRUE(output.HasDevice()) << output.LastError();
    EXPECT_GT(output.SampleRate(), 0);
    EXPECT_GT(output.Channels(), 0);
    EXPECT_EQ(output.DeviceState(), zeq::audio::AudioOutput::kDeviceStarted);
    output.StopDevice();
    EXPECT_EQ(output.DeviceState(), zeq::audio::AudioOutput::kDeviceStopped);
    EXPECT_EQ(output.StartDevice(), 0);
    EXPECT_EQ(output.DeviceState(), zeq::audio::AudioOutput::kDeviceStarted);
    EXPECT_EQ(output.StartDevice(), 0); // already running
}
