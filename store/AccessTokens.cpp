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
        statement.bind(1, digest(token)).bind(2, now + lifetimeSeconds * 1000);
        statement.run();
    }
    transaction.commit();
    return token;
}

bool isValid(Connection& db, std::string_view tokenDigest) {
    Statement statement = db.prepare("SELECT 1 FROM access_tokens WHERE hash = ? AND expires_ms > ?");
    statement.bind(1, tokenDigest).bind(2, nowMs());
    return statement.step();
}

}  // namespace orbavel::store::AccessTokens
