#pragma once
// A word one thread sets and others wait on, for the gravity workers' hand-offs. Waits are
// usually short, so a waiter spins first; on a busy host the thread it waits for may have lost its
// core, so a long wait sleeps and leaves its own core to it. Setting makes a system call only
// while a waiter sleeps. One cache line each, so threads polling one word never slow another's.
#include <atomic>
#include <cstdint>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace orbavel {

struct alignas(64) GravityWakeWord {
    // About 600 µs of pause: long enough for the next job of the same frame, short enough not to
    // burn a core between frames.
    static constexpr int SPIN_ROUNDS = 20000;

    std::atomic<std::uint32_t> value{0};
    std::atomic<std::uint32_t> sleepers{0};

    // Returns once done(value) holds; what the setter wrote before set() is then visible.
    template <typename Done>
    void waitUntil(Done done, int spinRounds = SPIN_ROUNDS) {
        for (int round = 0; round < spinRounds; ++round) {
            if (done(value.load(std::memory_order_acquire))) return;
            pause();
        }
        for (;;) {
            // Counted before the last look, so a setter that stores after it also sees the count.
            sleepers.fetch_add(1);
            const std::uint32_t seen = value.load();
            if (done(seen)) break;
            value.wait(seen);
            sleepers.fetch_sub(1);
        }
        sleepers.fetch_sub(1);
    }

    void set(std::uint32_t to) {
        value.store(to);
        wakeSleepers();
    }

    void add(std::uint32_t step) {
        value.fetch_add(step);
        wakeSleepers();
    }

    // Only while no thread waits (between jobs).
    void reset() { value.store(0, std::memory_order_relaxed); }

private:
    void wakeSleepers() {
        if (sleepers.load() > 0) value.notify_all();
    }

    static void pause() {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#else
        std::this_thread::yield();
#endif
    }
};

}  // namespace orbavel
