#include "platform/LargeBlock.h"

#include <algorithm>

#include <sys/mman.h>

namespace zeq::memory
{
LargeBlock::LargeBlock(std::size_t requested)
{
    if (requested == 0)
        return;
    void* mapped = mmap(nullptr, requested, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return;
#ifdef MADV_HUGEPAGE
    // Only a hint: where huge pages are off the block keeps ordinary pages.
    madvise(mapped, requested, MADV_HUGEPAGE);
#endif
    data = mapped;
    size = requested;
}

LargeBlock::~LargeBlock()
{
    if (data)
        munmap(data, size);
}

bool CommitPages(void* start, std::size_t length)
{
#if defined(MADV_POPULATE_WRITE)
    return madvise(start, length, MADV_POPULATE_WRITE) == 0;
#elif defined(__linux__)
    // The write-populating advice of Linux 5.14 and later (older kernels refuse it).
    return madvise(start, length, 23) == 0;
#else
    return false;
#endif
}

bool LargeBlock::Populate(std::size_t offset, std::size_t length)
{
    if (!data || offset >= size)
        return false;
    length = std::min(length, size - offset);
    return CommitPages(static_cast<char*>(data) + offset, length);
}

void LargeBlock::Idle()
{
    if (!data)
        return;
#ifdef MADV_FREE
    madvise(data, size, MADV_FREE);
#endif
}
} // namespace zeq::memory
