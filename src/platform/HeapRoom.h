// Room made in the heap ahead of a great many small allocations on the calling thread (a drill's
// model read from its file): the heap grows at once by about the size given, on huge pages where
// the system grants them on request, and those pages are committed together, so the allocations
// that follow take a few hundred page faults instead of one per 4 KiB page. While the room lives
// the heap keeps what is freed at its top rather than handing it back to the system, so memory
// freed meanwhile (a drill taken down) is used again without faults.
#pragma once

#include <cstddef>

namespace zeq::memory
{
// From now on the heap keeps up to keep bytes freed at its top instead of handing them back to the
// system, and takes blocks of up to 32 MiB from the heap rather than mapping each on its own, so
// memory allocated and freed again over and over (a software renderer's per-frame memory) is
// used again without page faults. For the whole process; a HeapRoom gone returns to this.
void KeepFreedHeap(std::size_t keep);

class HeapRoom
{
public:
    // Rooms under a few megabytes are not worth making: nothing is done for them.
    explicit HeapRoom(std::size_t bytes);
    ~HeapRoom();
    HeapRoom(const HeapRoom&) = delete;
    HeapRoom& operator=(const HeapRoom&) = delete;

    // The bytes of heap made ready (0 when nothing was done).
    std::size_t Made() const { return made; }

private:
    std::size_t made = 0;
    bool tuned = false;
};
} // namespace zeq::memory
