#include "support/AllocationLimit.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{
thread_local std::size_t allocationLimit = 0; // 0: no limit
thread_local std::size_t largestRefused = 0;
} // namespace

namespace zeq::test
{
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
