/*
 * Picks the bucket count for a full map: the first suitable prime at or above twice its entry
 * count.
 */
#include "profile/Dictionary.h"

#include <array>

namespace orbavel {

namespace {
// The prime table of .NET's HashHelpers: bucket counts are taken from it, not from all primes.
constexpr std::array<std::int32_t, 72> PRIMES = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Tries odd divisors only, so the candidate must be odd; an even one could pass as prime.
bool isPrime(std::int64_t candidate) {
    for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2)
        if (candidate % divisor == 0) return false;
    return true;
}

std::int32_t primeAtLeast(std::int64_t minimum) {
    for (std::int32_t prime : PRIMES)
        if (prime >= minimum) return prime;
    // Reached only past the table's last prime. Setting the low bit makes the start odd, as
    // isPrime needs, and steps of 2 keep it odd.
    for (std::int64_t candidate = minimum | 1; candidate < INT32_MAX; candidate += 2)
        if (isPrime(candidate) && (candidate - 1) % 101 != 0) return static_cast<std::int32_t>(candidate);
    return INT32_MAX;
}
}  // namespace

// Doubles in 64 bits so a large count cannot overflow. A count of 3 asks for 6 and gets 7; 7 asks
// for 14 and gets 17.
std::int32_t DictionaryBuckets::grownSize(std::int32_t count) { return primeAtLeast(2 * static_cast<std::int64_t>(count)); }

}  // namespace orbavel
