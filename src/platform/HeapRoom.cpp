#include "platform/HeapRoom.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>

#include "platform/LargeBlock.h"

namespace
{
// The heap grows in pieces smaller than the largest size malloc may still take from the heap
// rather than map on its own (32 MiB), the threshold being raised above a piece for the while.
constexpr std::size_t kPiece = std::size_t {16} << 20;
constexpr std::size_t kLeast = std::size_t {32} << 20;
constexpr std::size_t kMost = std::size_t {1} << 30;
constexpr std::size_t kPage = 4096;
// The allocator's own defaults, given back once the room goes unless KeepFreedHeap asked for more.
constexpr int kDefaultThreshold = 128 * 1024;
constexpr int kKeptMapThreshold = 32 << 20;

struct Resting
{
    int mapThreshold = kDefaultThreshold;
    int trimThreshold = kDefaultThreshold;
};

Resting& RestingThresholds()
{
    static Resting resting;
    return resting;
}
} // namespace

namespace zeq::memory
{
void KeepFreedHeap(std::size_t keep)
{
#if defined(__GLIBC__) && defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
    Resting& resting = RestingThresholds();
    resting.mapThreshold = kKeptMapThreshold;
    resting.trimThreshold = static_cast<int>(std::min<std::size_t>(keep, INT_MAX));
    mallopt(M_MMAP_THRESHOLD, resting.mapThreshold);
    mallopt(M_TRIM_THRESHOLD, resting.trimThreshold);
#else
    (void)keep;
#endif
}

HeapRoom::HeapRoom(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
    if (bytes < kLeast)
        return;
    bytes = std::min(bytes, kMost);
    tuned = true;
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kPiece + kPiece / 8));
    std::vector<void*> pieces;
    pieces.reserve(bytes / kPiece + 1);
    for (std::size_t total = 0; total < bytes; total += kPiece)
    {
        void* piece = std::malloc(kPiece);
        if (!piece)
            break;
        pieces.push_back(piece);
    }
    for (void* piece : pieces)
    {
        // The whole pages inside the piece: its first and last hold the allocator's own words.
        const auto first = (reinterpret_cast<std::uintptr_t>(piece) + kPage - 1) / kPage * kPage;
        const auto last = (reinterpret_cast<std::uintptr_t>(piece) + kPiece) / kPage * kPage;
        if (last <= first)
            continue;
#ifdef MADV_HUGEPAGE
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
        if (CommitPages(reinterpret_cast<void*>(first), last - first))
            made += last - first;
    }
    // Freed from the top down, each piece joins the heap's free top, which the raised trim
    // threshold keeps.
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
        std::free(*piece);
#else
    (void)bytes;
#endif
}

HeapRoom::~HeapRoom()
{
#if defined(__GLIBC__) && defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
    if (!tuned)
        return;
    const Resting& resting = RestingThresholds();
    mallopt(M_MMAP_THRESHOLD, resting.mapThreshold);
    mallopt(M_TRIM_THRESHOLD, resting.trimThreshold);
#endif
}
} // namespace zeq::memory
