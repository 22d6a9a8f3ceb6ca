#pragma once
// Access tokens handed out by the token endpoint: random, kept only as SHA-256 digests with their
// expiry, so a copy of the database holds no usable token. Many may be valid at once (the game's
// overlapping token requests each keep theirs).
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "store/Database.h"

namespace orbavel::store::AccessTokens {

std::string issue(Connection& db, std::int64_t lifetimeSeconds);
std::string digest(std::string_view token);  // the stored form; also the rate limiter's key
// When the token of `tokenDigest`, issued here, expires (Unix ms); absent when unknown or expired.
std::optional<std::int64_t> expiryOf(Connection& db, std::string_view tokenDigest);

// The tokens requests have shown, with their expiry, so that a request asks the database about its
// token only the first time: tokens leave the database only by expiring, so what this remembers stays
// true until then. Bounded: when full, it forgets the expired, or else everything.
class ValidTokens {
public:
    bool isValid(Connection& db, const std::string& tokenDigest);

private:
    std::mutex mutex;
    std::unordered_map<std::string, std::int64_t> expiries;
};

}  // namespace orbavel::store::AccessTokens
