#include "platform/LargeBlock.h"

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

void LargeBlock::Idle()
{
    if (!data)
        return;
#ifdef MADV_FREE
    madvise(data, size, MADV_FREE);
#endif
}
} // namespace zeq::memory
