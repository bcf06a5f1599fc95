// Decoding a music file (MP3, WAV, FLAC and whatever else libsndfile reads) whole into memory as
// interleaved 32-bit float samples, converted to the output device's rate and channel count.
//
// Only regular files are opened: a FIFO, a device or a folder fails before anything is read, so a
// stored path can never make the program block on or read from something that is not a file.
// The decoded length is capped; a file that is longer, that the decoder cannot read to the end it
// declares, or that does not fit in memory fails the whole decode and leaves nothing behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zeq::audio
{
// Failure codes of our own. Codes above zero are libsndfile's own (it could not open or recognise
// the file); 0 is success.
enum DecodeError : int
{
    kDecodeOk = 0,
    kCannotOpen = -1,       // the path cannot be opened (missing, no permission)
    kNotRegularFile = -2,   // a folder, FIFO, socket or device
    kTooLong = -3,          // longer than the cap
    kOutOfMemory = -4,      // the decoded samples do not fit in memory
    kTruncated = -5,        // the file ends before the length it declares, or reading failed
    kConversionFailed = -6, // the samples cannot be converted to the output's format
};

struct DecodeResult
{
    int code = kDecodeOk;
    std::string reason; // what went wrong, for the log; empty on success

    bool Ok() const { return code == kDecodeOk; }
};

// Decodes the file at utf8Path into samples: frames of outChannels floats at outRate frames per
// second. A file longer than maxMs milliseconds fails with kTooLong. On failure samples is empty.
DecodeResult DecodeAudioFile(const std::string& utf8Path, int outRate, int outChannels, std::int64_t maxMs,
                             std::vector<float>& samples);
} // namespace zeq::audio
