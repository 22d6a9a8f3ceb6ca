#pragma once
// The device's local date and time, as gallery screenshot names use it; replaceable for tests.
#include <ctime>
#include <functional>

namespace orbavel {

class LocalClock {
public:
    LocalClock() = delete;
    static inline std::function<std::tm()> source;  // empty: the system clock in the local zone
    static std::tm now();
    static void reset() { source = nullptr; }
};

}  // namespace orbavel
