// During playback the set list's move runs once per count and re-places every performer: the cost
// of one move and the number of heap allocations it makes, which must not grow with the roster.
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"

namespace
{
std::atomic<long> setListBenchAllocations {0};
} // namespace

void* operator new(std::size_t size)
{
    setListBenchAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{
// A drill of 40 sets of 16 counts in two subsets each, played from the first count to the last.
void BM_SetCurrentSetAndCountDuringPlayback(benchmark::State& state)
{
    DrillSetListSingleton* dls = GetDLS();
    dls->ClearSetList();
    for (int s = 0; s < 40; ++s)
    {
        dls->AddNewSet(16, -1, false, true);
        dls->GetDrillSetAt(dls->GetNumberOfSets())->SplitSubsetAt(8);
    }
    dls->SetCurrentSetAndCount(1, 0);

    long calls = 0;
    const long before = setListBenchAllocations.load();
    for (auto _ : state)
    {
        dls->MoveToNextCount();
        if (dls->GetCurrentSet() == dls->GetNumberOfSets())
            dls->SetCurrentSetAndCount(1, 0);
        benchmark::DoNotOptimize(dls->GetCurrentCount());
        ++calls;
    }
    const long allocations = setListBenchAllocations.load() - before;
    state.counters["allocs/call"] = calls ? static_cast<double>(allocations) / static_cast<double>(calls) : 0.0;
    dls->ClearSetList();
}
} // namespace

BENCHMARK(BM_SetCurrentSetAndCountDuringPlayback);
