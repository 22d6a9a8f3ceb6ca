/*
 * Issues random access tokens, stores them as digests with an expiry in Unix milliseconds, and
 * tells whether a digest is still valid. issue returns the plain token and writes only its digest,
 * so later checks start from digest's result. ValidTokens looks in its map first and asks expiryOf
 * on a miss. The rule is the same throughout: a token counts only while its expiry is greater than
 * now.
 */
#include "store/AccessTokens.h"

#include "store/Resources.h"
#include "store/Secrets.h"

namespace orbavel::store::AccessTokens {

std::string digest(std::string_view token) {
    return Secrets::sha256Hex(token);
}

std::string issue(Connection& db, std::int64_t lifetimeSeconds) {
    const std::int64_t now = nowMs();
    const std::string token = "os1." + Secrets::randomText(64, Secrets::URL_SAFE);
    Transaction transaction(db);
    {
        Statement statement = db.prepare("DELETE FROM access_tokens WHERE expires_ms <= ?");
        statement.bind(1, now);
        statement.run();
    }
    {
        Statement statement = db.prepare("INSERT INTO access_tokens(hash, expires_ms) VALUES (?, ?)");
        // Seconds become milliseconds here: a lifetime of 3600 adds 3600000 to now.
        statement.bind(1, digest(token)).bind(2, now + lifetimeSeconds * 1000);
        statement.run();
    }
    transaction.commit();
    return token;
}

std::optional<std::int64_t> expiryOf(Connection& db, std::string_view tokenDigest) {
    Statement statement = db.prepare("SELECT expires_ms FROM access_tokens WHERE hash = ? AND expires_ms > ?");
    statement.bind(1, tokenDigest).bind(2, nowMs());
    if (!statement.step()) return std::nullopt;
    return statement.integer(0);
}

bool ValidTokens::isValid(Connection& db, const std::string& tokenDigest) {
    constexpr std::size_t MAX_REMEMBERED = 100000;
    const std::int64_t now = nowMs();
    {
        std::lock_guard lock(mutex);
        const auto known = expiries.find(tokenDigest);
        if (known != expiries.end()) {
            if (known->second > now) return true;
            expiries.erase(known);
            return false;
        }
    }
    // The query runs without the mutex, so two requests may both look up the same new token;
    // emplace then keeps the entry already there.
    const auto expiry = expiryOf(db, tokenDigest);
    if (!expiry) return false;
    std::lock_guard lock(mutex);
    if (expiries.size() >= MAX_REMEMBERED) {
        std::erase_if(expiries, [&](const auto& entry) { return entry.second <= now; });
    }
    if (expiries.size() >= MAX_REMEMBERED) expiries.clear();
    expiries.emplace(tokenDigest, *expiry);
    return true;
}

}  // namespace orbavel::store::AccessTokens
