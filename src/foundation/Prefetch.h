// Asking the memory system for data a loop will read a few iterations later, so that a walk over
// many objects spread through the heap (the performers of a playback step) waits for memory once
// for several objects rather than once per pointer it follows. A hint only: nothing is read, and
// a wrong or stale address costs nothing but the request.
//
// The compiler takes a function that does nothing but prefetch for one without effects and drops
// every call to it once inlined: each function here ends in an empty volatile statement, which
// keeps its requests where they are written.
#pragma once

#include <cstddef>

namespace zeq
{
constexpr std::size_t kCacheLine = 64;

inline void Prefetch(const void* address)
{
    if (address != nullptr)
        __builtin_prefetch(address);
    asm volatile("");
}

// Every line of [address, address + bytes).
inline void PrefetchBytes(const void* address, std::size_t bytes)
{
    if (address == nullptr)
        return;
    const char* begin = static_cast<const char*>(address);
    for (std::size_t offset = 0; offset < bytes; offset += kCacheLine)
        __builtin_prefetch(begin + offset);
    __builtin_prefetch(begin + bytes - 1);
    asm volatile("");
}

template <class T>
void PrefetchObject(const T* object)
{
    PrefetchBytes(object, sizeof(T));
}

// Every line of an object the loop is about to overwrite, asked for to be written.
template <class T>
void PrefetchObjectForWrite(T* object)
{
    if (object == nullptr)
        return;
    char* begin = reinterpret_cast<char*>(object);
    for (std::size_t offset = 0; offset < sizeof(T); offset += kCacheLine)
        __builtin_prefetch(begin + offset, 1);
    __builtin_prefetch(begin + sizeof(T) - 1, 1);
    asm volatile("");
}
} // namespace zeq
