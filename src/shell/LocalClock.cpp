/*
 * Takes the time from the replacement source if one is set, otherwise breaks the system clock down
 * into local fields.
 */
#include "shell/LocalClock.h"

#include <chrono>

#include "engine/Holders.h"

namespace orbavel {

namespace {
// Initialising this constant is what hands reset to Holders; its value is not read.
const bool registered = Holders::add(&LocalClock::reset);
}

std::tm LocalClock::now() {
    if (source) return source();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace orbavel
