#pragma once
// Access tokens handed out by the token endpoint: random, kept only as SHA-256 digests with their
// expiry, so a copy of the database holds no usable token. Many may be valid at once (the game's
// overlapping token requests each keep theirs).
#include <cstdint>
#include <string>
#include <string_view>

#include "store/Database.h"

namespace orbavel::store::AccessTokens {

std::string issue(Connection& db, std::int64_t lifetimeSeconds);
std::string digest(std::string_view token);  // the stored form; also the rate limiter's key
// Whether the token of `tokenDigest` was issued here and has not expired.
bool isValid(Connection& db, std::string_view tokenDigest);

}  // namespace orbavel::store::AccessTokens
