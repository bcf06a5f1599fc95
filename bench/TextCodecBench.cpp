// Narrow text from archives is decoded on every read; a damaged or hostile file can hold strings
// of tens of megabytes. Decoding must stay linear in the length: compare the bytes per second of
// the 1 MiB and 64 MiB runs.
#include <string>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include "platform/TextCodec.h"

namespace
{
// Text of the given length: mostly ASCII with a two-byte UTF-8 letter every 64 bytes, and with
// windows1252 a lone Windows-1252 byte in place of each letter, which takes the fallback path.
std::string BenchNarrowText(std::size_t length, bool windows1252)
{
    std::string text(length, 'a');
    for (std::size_t i = 0; i + 1 < length; i += 64)
    {
        if (windows1252)
            text[i] = '\xE9';
        else
        {
            text[i] = '\xC3';
            text[i + 1] = '\xA9';
        }
    }
    return text;
}

void BM_FromNarrow(benchmark::State& state, bool windows1252)
{
    // Blocks of any size are kept for reuse, as the small ones are anyway: otherwise every run of
    // the large size pays the system for fresh pages and the figures measure that, not decoding.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const std::string text = BenchNarrowText(static_cast<std::size_t>(state.range(0)), windows1252);
    for (auto _ : state)
    {
        const wxString decoded = zeq::codec::FromNarrow(text);
        benchmark::DoNotOptimize(decoded.length());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK_CAPTURE(BM_FromNarrow, Utf8, false)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FromNarrow, Windows1252, true)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);
} // namespace
