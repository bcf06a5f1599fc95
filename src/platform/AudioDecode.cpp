#include "platform/AudioDecode.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <sndfile.h>

namespace zeq::audio
{
namespace
{
constexpr sf_count_t kChunkFrames = 8192;

DecodeResult Fail(int code, std::string reason)
{
    return DecodeResult{code, std::move(reason)};
}

// Closes the descriptor and the decoder whatever way the decode ends.
struct OpenFile
{
    int fd = -1;
    SNDFILE* file = nullptr;

    ~OpenFile()
    {
        if (file)
            sf_close(file);
        if (fd >= 0)
            ::close(fd);
    }
};

struct StreamDeleter
{
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};
using StreamPtr = std::unique_ptr<SDL_AudioStream, StreamDeleter>;

// Frames at outRate that correspond to frames at inRate, rounded to the nearest frame.
std::int64_t ConvertedFrames(std::int64_t frames, int inRate, int outRate)
{
    return static_cast<std::int64_t>(std::llround(static_cast<double>(frames) * outRate / inRate));
}

// A WAV whose header promises more data than the file holds: libsndfile shortens the length to
// what is there and notes "data : <declared> (should be <actual>)" in its log. Streaming writers
// put 0 or 0xFFFFFFFF for a length they did not know; those are not a cut file.
bool HeaderPromisesMoreData(SNDFILE* file)
{
    char log[8192] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line))
    {
        unsigned long long declared = 0;
        unsigned long long actual = 0;
        if (std::sscanf(line.c_str(), "data : %llu (should be %llu)", &declared, &actual) == 2)
            return declared != 0 && declared != 0xFFFFFFFFull && actual < declared;
    }
    return false;
}

// Moves what the converter has ready to the end of samples.
void Drain(SDL_AudioStream* stream, std::vector<float>& samples)
{
    const int bytes = SDL_AudioStreamAvailable(stream);
    if (bytes <= 0)
        return;
    const std::size_t old = samples.size();
    samples.resize(old + static_cast<std::size_t>(bytes) / sizeof(float));
    const int got = SDL_AudioStreamGet(stream, samples.data() + old, bytes);
    samples.resize(old + static_cast<std::size_t>(std::max(got, 0)) / sizeof(float));
}

DecodeResult Decode(const std::string& utf8Path, int outRate, int outChannels, std::int64_t maxMs,
                    std::vector<float>& samples)
{
    if (outRate <= 0 || outChannels <= 0)
        return Fail(kConversionFailed, "no output format");

    OpenFile open;
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    open.fd = ::open(utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (open.fd < 0)
        return Fail(kCannotOpen, std::strerror(errno));
    struct stat status
    {
    };
    if (::fstat(open.fd, &status) != 0)
        return Fail(kCannotOpen, std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return Fail(kNotRegularFile, "not a regular file");

    SF_INFO info{};
    open.file = sf_open_fd(open.fd, SFM_READ, &info, SF_FALSE);
    if (!open.file)
    {
        const int code = sf_error(nullptr);
        return Fail(code > 0 ? code : kCannotOpen, sf_strerror(nullptr));
    }
    const int inRate = info.samplerate;
    const int inChannels = info.channels;
    if (inRate <= 0 || inChannels <= 0)
        return Fail(kConversionFailed, "no sample rate or channels");

    const std::int64_t maxFrames = maxMs * inRate / 1000;
    const bool lengthKnown = info.frames >= 0 && info.frames < std::numeric_limits<sf_count_t>::max();
    if (lengthKnown && info.frames > maxFrames)
        return Fail(kTooLong, "longer than the limit");

    StreamPtr stream;
    if (inRate != outRate || inChannels != outChannels)
    {
        if (inChannels > 255 || outChannels > 255)
            return Fail(kConversionFailed, "too many channels");
        stream.reset(SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(inChannels), inRate, AUDIO_F32SYS,
                                        static_cast<Uint8>(outChannels), outRate));
        if (!stream)
            return Fail(kConversionFailed, SDL_GetError());
    }

    if (lengthKnown)
        samples.reserve(static_cast<std::size_t>(ConvertedFrames(info.frames, inRate, outRate)) *
                        static_cast<std::size_t>(outChannels));

    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * static_cast<std::size_t>(inChannels));
    std::int64_t total = 0;
    for (;;)
    {
        const sf_count_t read = sf_readf_float(open.file, chunk.data(), kChunkFrames);
        if (read <= 0)
            break;
        total += read;
        if (total > maxFrames)
            return Fail(kTooLong, "longer than the limit");
        const std::size_t count = static_cast<std::size_t>(read) * static_cast<std::size_t>(inChannels);
        if (!stream)
        {
            samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
            continue;
        }
        if (SDL_AudioStreamPut(stream.get(), chunk.data(), static_cast<int>(count * sizeof(float))) != 0)
            return Fail(kConversionFailed, SDL_GetError());
        Drain(stream.get(), samples);
    }

    if (sf_error(open.file) != SF_ERR_NO_ERROR)
        return Fail(kTruncated, sf_strerror(open.file));
    if (lengthKnown)
    {
        // An MP3's declared length can be an estimate from its bit rate; a cut one falls far short.
        const bool estimated = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
        const std::int64_t slack = estimated ? std::max<std::int64_t>(inRate, info.frames / 20) : 0;
        if (total + slack < info.frames)
            return Fail(kTruncated, "the file ends early");
    }
    if (HeaderPromisesMoreData(open.file))
        return Fail(kTruncated, "the file ends early");

    if (stream)
    {
        // The resampler keeps back the last few milliseconds until more input arrives, and a
        // flush drops them; silence behind the music pushes them out.
        std::vector<float> silence(static_cast<std::size_t>(inRate / 10 + 64) *
                                   static_cast<std::size_t>(inChannels));
        if (SDL_AudioStreamPut(stream.get(), silence.data(),
                               static_cast<int>(silence.size() * sizeof(float))) != 0 ||
            SDL_AudioStreamFlush(stream.get()) != 0)
            return Fail(kConversionFailed, SDL_GetError());
        Drain(stream.get(), samples);
    }
    // Exactly the converted length: the padding goes, and a converter that came up short is
    // filled with silence.
    samples.resize(static_cast<std::size_t>(ConvertedFrames(total, inRate, outRate)) *
                   static_cast<std::size_t>(outChannels));
    return {};
}
} // namespace

DecodeResult DecodeAudioFile(const std::string& utf8Path, int outRate, int outChannels, std::int64_t maxMs,
                             std::vector<float>& samples)
{
    samples.clear();
    DecodeResult result;
    try
    {
        result = Decode(utf8Path, outRate, outChannels, maxMs, samples);
    }
    catch (const std::bad_alloc&)
    {
        result = Fail(kOutOfMemory, "out of memory");
    }
    catch (const std::length_error&)
    {
        result = Fail(kOutOfMemory, "out of memory");
    }
    if (!result.Ok())
        std::vector<float>().swap(samples);
    return result;
}
} // namespace zeq::audio
