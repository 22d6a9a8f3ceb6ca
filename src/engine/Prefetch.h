#pragma once
// Asking for memory before it is read. Objects lie scattered over the heap and the cache is cold
// after the last frame's work, so loops over thousands of them ask for the objects a few places
// ahead: the loads overlap instead of queueing one after another.
#include <cstddef>
#include <cstdint>
#include <span>

namespace orbavel {

constexpr std::size_t PREFETCH_AHEAD = 8;  // places ahead in a loop over bodies

// Every cache line the bytes touch: bytes that do not start on a line reach into one more.
inline void prefetchBytes(const void* object, std::size_t bytes) {
    constexpr std::uintptr_t LINE = 64;
    const auto start = reinterpret_cast<std::uintptr_t>(object);
    for (std::uintptr_t line = start & ~(LINE - 1); line < start + bytes; line += LINE)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

inline void prefetchBytes(std::span<const std::byte> bytes) { prefetchBytes(bytes.data(), bytes.size()); }

}  // namespace orbavel
