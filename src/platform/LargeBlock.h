// One large, short-lived block of memory taken straight from the system and handed back whole.
// Its pages are committed only as they are first written, and the block asks for huge pages where
// the system grants them on request, so filling a few hundred megabytes takes a few hundred page
// faults instead of tens of thousands. Freeing it is one call, whatever it held.
#pragma once

#include <cstddef>

namespace zeq::memory
{
// Commits the pages of [start, start + length) (page-aligned) at once without changing what they
// hold. False when the system cannot (the pages are then committed as they are written).
bool CommitPages(void* start, std::size_t length);

class LargeBlock
{
public:
    // Maps size bytes; Data() is null (and Size() 0) when size is 0 or the system refused.
    explicit LargeBlock(std::size_t size);
    ~LargeBlock();
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;

    void* Data() const { return data; }
    std::size_t Size() const { return size; }

    // Commits the pages of [offset, offset + length) at once without changing what they hold, so
    // that writing there takes no page faults; another thread may be writing to the block
    // meanwhile. False when the system cannot (the pages are then committed as they are written).
    bool Populate(std::size_t offset, std::size_t length);

    // Keeps the mapping but lets the system take its pages back when memory runs short: until it
    // does, the next use of the block writes to pages already there (no faults, no zeroing). The
    // contents are undefined afterwards.
    void Idle();

private:
    void* data = nullptr;
    std::size_t size = 0;
};
} // namespace zeq::memory
