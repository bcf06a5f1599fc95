// Music files for the audio tests, written by libsndfile while the test runs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <sndfile.h>
#include <unistd.h>

namespace zeq::test
{
// Formats the fixtures are written in.
constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kWavU8 = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
constexpr int kFlac16 = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
constexpr int kMp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;

// Writes frames of a quiet tone (silence when silent) at rate in format; false when libsndfile
// refuses.
inline bool WriteAudio(const std::string& path, int format, int rate, int channels, std::int64_t frames,
                       bool silent = false)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    constexpr std::int64_t kChunk = 4096;
    std::vector<float> chunk(static_cast<std::size_t>(kChunk * channels));
    bool ok = true;
    for (std::int64_t done = 0; done < frames && ok; done += kChunk)
    {
        const std::int64_t count = std::min(kChunk, frames - done);
        for (std::int64_t i = 0; i < count * channels; ++i)
            chunk[static_cast<std::size_t>(i)] =
                silent ? 0.0f : 0.25f * std::sin(static_cast<float>(done * channels + i) * 0.06f);
        ok = sf_writef_float(file, chunk.data(), count) == count;
    }
    return sf_close(file) == 0 && ok;
}

// Cuts the file at path to size bytes.
inline bool CutFile(const std::string& path, long size)
{
    return ::truncate(path.c_str(), size) == 0;
}
} // namespace zeq::test
