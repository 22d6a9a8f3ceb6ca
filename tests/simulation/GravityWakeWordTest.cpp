#include "simulation/GravityWakeWord.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace orbavel {
namespace {

TEST(GravityWakeWord, AWaiterPastItsSpinSleepsUntilTheWordItWaitsForIsSet) {
    GravityWakeWord word;
    std::atomic<bool> returned{false};
    std::thread waiter([&] {
        word.waitUntil([](std::uint32_t value) { return value >= 2; });
        returned = true;
    });
    // Once counted as a sleeper the waiter has stopped spinning: only set() can wake it now.
    while (word.sleepers.load() == 0) std::this_thread::yield();
    word.set(1);  // wakes it, but not for what it waits for: it must sleep again
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(returned.load());
    word.set(2);
    waiter.join();  // a lost wake-up hangs here
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(word.sleepers.load(), 0u);
}

}  // namespace
}  // namespace orbavel
