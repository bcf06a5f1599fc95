#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <malloc.h>

#include "platform/HeapRoom.h"

namespace
{
constexpr std::size_t kMiB = std::size_t {1} << 20;

TEST(HeapRoomTest, SmallRoomsAreLeftAloneAndLargeOnesLeaveTheHeapsFreeTopReady)
{
    {
        zeq::memory::HeapRoom room(4 * kMiB);
        EXPECT_EQ(room.Made(), 0u);
    }
    zeq::memory::HeapRoom room(64 * kMiB);
    // The system may refuse to commit pages ahead; where it does not, the room is nearly all there.
    if (room.Made() == 0)
        GTEST_SKIP() << "the system commits no pages ahead";
    EXPECT_GE(room.Made(), 60 * kMiB);
    EXPECT_LE(room.Made(), 64 * kMiB + 16 * kMiB);
    // What was made is free heap, handed out to the small allocations that follow.
    std::vector<std::unique_ptr<char[]>> small;
    for (int i = 0; i < 100000; ++i)
    {
        small.emplace_back(new char[96]);
        small.back()[95] = static_cast<char>(i);
    }
    EXPECT_EQ(small[12345][95], static_cast<char>(12345));
}

TEST(HeapRoomTest, AfterTheRoomGoesTheHeapHandsItsUnusedTopBack)
{
    {
        zeq::memory::HeapRoom room(64 * kMiB);
        if (room.Made() == 0)
            GTEST_SKIP() << "the system commits no pages ahead";
    }
    // A block taken from the free top and freed joins it again, and the top is trimmed.
    void* block = std::malloc(40 * kMiB);
    ASSERT_NE(block, nullptr);
    static_cast<char*>(block)[0] = 1;
    std::free(block);
    EXPECT_LT(mallinfo2().keepcost, 8 * kMiB);
}

// Kept freed heap is for the whole process: the check runs in a child of its own.
TEST(HeapRoomTest, KeptFreedHeapStaysKeptAndARoomGoneReturnsToKeepingIt)
{
    EXPECT_EXIT(
        {
            zeq::memory::KeepFreedHeap(256 * kMiB);
            auto keptAfterFreeing = []
            {
                // Under the kept mapping threshold: taken from the heap, and its top once freed.
                void* block = std::malloc(24 * kMiB);
                if (block == nullptr)
                    return false;
                static_cast<volatile char*>(block)[0] = 1;
                std::free(block);
                return mallinfo2().keepcost >= 24 * kMiB;
            };
            const bool before = keptAfterFreeing();
            {
                zeq::memory::HeapRoom room(64 * kMiB);
            }
            const bool after = keptAfterFreeing();
            std::exit(before && after ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
