#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <malloc.h>

#include "platform/HeapRoom.h"

namespace
{
constexpr std::size_t kMiB = std::size_t {1} << 20;

// Address and thread sanitizer builds bring an allocator of their own: the C library's heap
// settings do not act on it, and its statistics read zero.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kSanitizerAllocator = true;
#else
constexpr bool kSanitizerAllocator = false;
#endif
#else
constexpr bool kSanitizerAllocator = false;
#endif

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
    if (kSanitizerAllocator)
        GTEST_SKIP() << "the sanitizer's allocator has no heap top to trim";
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
    if (kSanitizerAllocator)
        GTEST_SKIP() << "the heap settings do not act on the sanitizer's allocator";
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
