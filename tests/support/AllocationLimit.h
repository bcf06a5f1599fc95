// The program's operator new, replaced in the test and benchmark executables: it counts every
// allocation, and an AllocationLimit refuses large ones while it lives: any single allocation on
// its thread above the limit throws std::bad_alloc instead and the largest refused size is kept,
// so a test can show that a reader never asks for more than a few megabytes, whatever the input says.
#pragma once

#include <cstddef>

namespace zeq::test
{
// Allocations made through operator new so far, on every thread.
long AllocationCount();
// Allocations made through operator new on this thread less the frees on this thread: before and
// after a piece of work on one thread, the difference is what that work left allocated.
long LiveAllocationCount();

class AllocationLimit
{
public:
    explicit AllocationLimit(std::size_t bytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

    // The largest allocation refused so far; 0 when none was.
    std::size_t Refused() const;

private:
    std::size_t previous;
};
} // namespace zeq::test
