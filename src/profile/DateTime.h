#pragma once
// A date as the profile file stores it: 100 ns ticks since 0001-01-01 in the low 62 bits and the
// kind in the top two (0 unspecified, 1 UTC, 2 local, 3 local in the repeated hour of a clock change).
// Local dates hold local wall-clock ticks; nothing is converted.
#include <cstdint>
#include <string_view>

namespace orbavel {

struct DateTime {
    static constexpr std::uint64_t TICKS_MASK = (std::uint64_t{1} << 62) - 1;
    static constexpr std::int64_t TICKS_PER_DAY = 864'000'000'000;
    enum class Kind { Unspecified = 0, Utc = 1, Local = 2 };

    std::uint64_t raw = 0;  // exactly the file's 8 bytes

    std::int64_t ticks() const { return static_cast<std::int64_t>(raw & TICKS_MASK); }
    // Both local patterns (10 and 11) are local dates.
    Kind kind() const {
        const auto bits = raw >> 62;
        return bits == 0 ? Kind::Unspecified : bits == 1 ? Kind::Utc : Kind::Local;
    }
    static std::string_view kindName(Kind kind);

    static DateTime local(std::int64_t ticks) { return {(static_cast<std::uint64_t>(ticks) & TICKS_MASK) | (std::uint64_t{2} << 62)}; }
    // Local midnight of the current calendar day.
    static DateTime today();
    // Local midnight of a calendar date.
    static DateTime localDate(int year, int month, int day);

    bool operator==(const DateTime&) const = default;
};

}  // namespace orbavel
