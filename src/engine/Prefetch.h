#pragma once
// Asking for memory before it is read. Objects lie scattered over the heap and the cache is cold
// after the last frame's work, so loops over thousands of them ask for the objects a few places
// ahead: the loads overlap instead of queueing one after another.
#include <cstddef>

namespace orbavel {

constexpr std::size_t PREFETCH_AHEAD = 8;  // places ahead in a loop over bodies

inline void prefetchBytes(const void* object, std::size_t bytes) {
    const char* at = static_cast<const char*>(object);
    for (std::size_t line = 0; line < bytes; line += 64) __builtin_prefetch(at + line);
}

}  // namespace orbavel
