#include "support/AllocationLimit.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// The counts are kept in shards of their own cache lines, each thread counting in one, so that
// threads allocating side by side do not contend for one counter; the total is the sum.
struct alignas(64) CountShard
{
    std::atomic<long> made {0};
};
constexpr unsigned kCountShards = 16;
CountShard countShards[kCountShards];
std::atomic<unsigned> nextCountShard {0};

CountShard& ThreadCountShard()
{
    thread_local CountShard* mine = &countShards[nextCountShard.fetch_add(1, std::memory_order_relaxed) % kCountShards];
    return *mine;
}

// What this thread allocated less what it freed: a leak check on one thread is not thrown off by
// another thread freeing or allocating meanwhile (a worker of an earlier test ending, say).
thread_local long liveOnThisThread = 0;

void FreeCounted(void* p) noexcept
{
    if (p != nullptr)
        --liveOnThisThread;
    std::free(p);
}
thread_local std::size_t allocationLimit = 0; // 0: no limit
thread_local std::size_t largestRefused = 0;
} // namespace

namespace zeq::test
{
long AllocationCount()
{
    long total = 0;
    for (const CountShard& shard : countShards)
        total += shard.made.load(std::memory_order_relaxed);
    return total;
}

long LiveAllocationCount()
{
    return liveOnThisThread;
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
    CountShard& shard = ThreadCountShard();
    shard.made.fetch_add(1, std::memory_order_relaxed);
    if (allocationLimit != 0 && size > allocationLimit)
    {
        largestRefused = std::max(largestRefused, size);
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1))
    {
        ++liveOnThisThread;
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void operator delete(void* p) noexcept
{
    FreeCounted(p);
}

void operator delete[](void* p) noexcept
{
    FreeCounted(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    FreeCounted(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    FreeCounted(p);
}

// The nothrow forms take the same path, so that everything the replaced forms free was allocated
// by them (the standard library's temporary buffers use these).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return ::operator new(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return ::operator new(size, std::nothrow);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    FreeCounted(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    FreeCounted(p);
}
