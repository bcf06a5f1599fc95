#include "support/AllocationLimit.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long> allocationCount {0};
thread_local std::size_t allocationLimit = 0; // 0: no limit
thread_local std::size_t largestRefused = 0;
} // namespace

namespace zeq::test
{
long AllocationCount()
{
    return allocationCount.load(std::memory_order_relaxed);
}

AllocationLimit::AllocationLimit(std::size_t bytes)
    : previous(allocationLimit)
{
    allocationLimit = bytes;
    largestRefused = 0;
}

AllocationLimit::~AllocationLimit()
{
    allocationLimit = previous;
}

std::size_t AllocationLimit::Refused() const
{
    return largestRefused;
}
} // namespace zeq::test

void* operator new(std::size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (allocationLimit != 0 && size > allocationLimit)
    {
        largestRefused = std::max(largestRefused, size);
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
