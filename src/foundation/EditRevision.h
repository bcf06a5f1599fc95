// A number that moves on with every change to what playback looks up from one count to the next:
// a performer's list of set data, the motion objects of a set (their list, subsets, counts and
// shares of the set, and the shape of their paths: a path's nodes, handles and segments, a
// rotation's sampled points) and the count objects of a set. Whatever keeps such a look-up across
// counts (a performer's playback cursor, the places of a playback table) notes the number it saw
// and trusts the look-up only while the number is unchanged. Destroying any of these moves it on
// too, so a kept pointer never outlives what it points to unnoticed.
#pragma once

#include <atomic>
#include <cstdint>

class EditRevision
{
public:
    // Never 0, so a cursor that has noted 0 is never current.
    static std::uint64_t Current() { return value.load(std::memory_order_relaxed); }
    static void Bump() { value.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> value{1};
};
