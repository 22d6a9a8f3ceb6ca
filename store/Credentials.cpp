/*
 * Keeps the store's credentials and its last origin as rows of the meta table, and turns them into
 * settings text. Loading looks for CLIENT_ID first: if that row exists, the other values are read
 * beside it; if not, new ones are generated, the likes file is created, and all four rows are
 * written in one transaction. The origin has a row of its own, replaced on each recording.
 */
#include "store/Credentials.h"

#include "store/FileStore.h"
#include "store/Secrets.h"

namespace orbavel::store {

namespace {

std::optional<std::string> readMeta(Connection& db, const char* key) {
    Statement statement = db.prepare("SELECT value FROM meta WHERE key = ?");
    statement.bind(1, key);
    if (!statement.step()) return std::nullopt;
    return statement.text(0);
}

// A plain INSERT, so a key that already exists makes run() throw on the primary key instead of
// replacing a stored credential.
void writeMeta(Connection& db, const char* key, const std::string& value) {
    Statement statement = db.prepare("INSERT INTO meta(key, value) VALUES (?, ?)");
    statement.bind(1, key).bind(2, value);
    statement.run();
}

}  // namespace

Credentials generateCredentials() {
    using namespace Secrets;
    Credentials credentials;
    credentials.clientId = randomText(12, DIGITS) + "-" + randomText(32, LOWER_ALNUM) + CLIENT_ID_SUFFIX;
    credentials.clientSecret = randomText(24, ALNUM_HYPHEN);
    credentials.refreshToken = "1/" + randomText(43, URL_SAFE);
    return credentials;
}

Credentials loadOrCreateCredentials(Connection& db) {
    // Begun before the first read, so two starts at once cannot both find the store new: the
    // second waits, then reads the rows of the first. The early return below leaves it
    // uncommitted, and the rollback has nothing to undo.
    Transaction transaction(db);
    Credentials credentials;
    if (auto clientId = readMeta(db, "CLIENT_ID")) {
        credentials.clientId = *clientId;
        credentials.clientSecret = readMeta(db, "CLIENT_SECRET").value_or("");
        credentials.refreshToken = readMeta(db, "REFRESH_TOKEN").value_or("");
        credentials.likesFileId = readMeta(db, "SYSTEM_LIKES_FILE_ID").value_or("");
        return credentials;
    }
    credentials = generateCredentials();
    // One empty line: the game reads an empty likes file as "no leaderboard" and would never count a like.
    credentials.likesFileId = FileStore::create(db, SYSTEM_LIKES_FILE_NAME, "text/plain", "\n").id;
    writeMeta(db, "CLIENT_ID", credentials.clientId);
    writeMeta(db, "CLIENT_SECRET", credentials.clientSecret);
    writeMeta(db, "REFRESH_TOKEN", credentials.refreshToken);
    writeMeta(db, "SYSTEM_LIKES_FILE_ID", credentials.likesFileId);
    transaction.commit();
    return credentials;
}

void recordOrigin(Connection& db, const std::string& origin) {
    Transaction transaction(db);
    {
        // The inner block resets this statement before COMMIT runs.
        Statement statement = db.prepare("INSERT OR REPLACE INTO meta(key, value) VALUES ('LAST_ORIGIN', ?)");
        statement.bind(1, origin);
        statement.run();
    }
    transaction.commit();
}

std::optional<std::string> lastOrigin(Connection& db) {
    return readMeta(db, "LAST_ORIGIN");
}

std::string configText(const Credentials& credentials, const std::string& origin) {
    return "API_HOST=" + origin + "\n" + "CONTENT_HOST=" + origin + "\n" + "CLIENT_ID=" + credentials.clientId + "\n" +
           "CLIENT_SECRET=" + credentials.clientSecret + "\n" + "REFRESH_TOKEN=" + credentials.refreshToken + "\n" +
           "SYSTEM_LIKES_FILE_ID=" + credentials.likesFileId + "\n";
}

}  // namespace orbavel::store
