#include "store/Database.h"

#include "store/NameMatch.h"

namespace orbavel::store {

namespace {

void check(int code, sqlite3* db, const char* what) {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) {
        throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
    }
}

// A value's bytes, read as a blob: the same UTF-8 bytes, but sqlite3_value_text would first copy a
// value read from a page, on every row, into a buffer of its own to end it with a NUL no view needs.
std::string_view bytesOf(sqlite3_value* value) {
    const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
    return data ? std::string_view(data, static_cast<std::size_t>(sqlite3_value_bytes(value))) : std::string_view();
}

// A function argument's bytes; absent for SQL NULL.
std::optional<std::string_view> argumentBytes(sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    return bytesOf(value);
}

// SQL function name_contains(name, operand): the `contains` rule of NameMatch, so queries stay in SQL.
void nameContains(sqlite3_context* context, int, sqlite3_value** values) {
    const auto name = argumentBytes(values[0]);
    const auto operand = argumentBytes(values[1]);
    sqlite3_result_int(context, name && operand && NameMatch::contains(*name, *operand) ? 1 : 0);
}

// Each entry moves the schema one version on; a database records its version in user_version.
const char* const MIGRATIONS[] = {
    R"sql(
    CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
    CREATE TABLE files(
        seq INTEGER PRIMARY KEY AUTOINCREMENT,
        id TEXT NOT NULL UNIQUE,
        name TEXT NOT NULL,
        mime_type TEXT NOT NULL,
        size INTEGER NOT NULL DEFAULT 0,
        md5 TEXT NOT NULL,
        created_ms INTEGER NOT NULL,
        modified_ms INTEGER NOT NULL,
        content BLOB NOT NULL DEFAULT x'');
    CREATE INDEX files_by_name ON files(name);
    CREATE TABLE comments(
        seq INTEGER PRIMARY KEY AUTOINCREMENT,
        id TEXT NOT NULL UNIQUE,
        file_seq INTEGER NOT NULL REFERENCES files(seq) ON DELETE CASCADE,
        content TEXT NOT NULL,
        created_ms INTEGER NOT NULL,
        modified_ms INTEGER NOT NULL);
    CREATE INDEX comments_by_file ON comments(file_seq, seq);
    CREATE TABLE replies(
        seq INTEGER PRIMARY KEY AUTOINCREMENT,
        id TEXT NOT NULL UNIQUE,
        comment_seq INTEGER NOT NULL REFERENCES comments(seq) ON DELETE CASCADE,
        content TEXT NOT NULL,
        created_ms INTEGER NOT NULL,
        modified_ms INTEGER NOT NULL);
    CREATE INDEX replies_by_comment ON replies(comment_seq, seq);
    CREATE TABLE access_tokens(hash TEXT PRIMARY KEY, expires_ms INTEGER NOT NULL) WITHOUT ROWID;
    CREATE INDEX access_tokens_by_expiry ON access_tokens(expires_ms);
    )sql",
    "ALTER TABLE files ADD COLUMN version INTEGER NOT NULL DEFAULT 1;",
    // Listings read these in creation order; from the table they would walk pages mostly filled by
    // the content of screenshots.
    "CREATE INDEX files_listing ON files(seq, name, id, mime_type);",
};

void migrate(Connection& connection) {
    Transaction transaction(connection);
    std::int64_t version = 0;
    {
        Statement statement = connection.prepare("PRAGMA user_version");
        if (statement.step()) version = statement.integer(0);
    }
    const auto latest = static_cast<std::int64_t>(std::size(MIGRATIONS));
    if (version > latest) throw DatabaseError("database was written by a newer orbavel-store");
    for (; version < latest; ++version) connection.execute(MIGRATIONS[version]);
    connection.execute(("PRAGMA user_version = " + std::to_string(latest)).c_str());
    transaction.commit();
}

}  // namespace

Statement::~Statement() {
    if (owned) {
        sqlite3_finalize(statement);
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

Statement& Statement::bind(int index, std::string_view text) {
    check(sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT),
          sqlite3_db_handle(statement), "bind");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(statement, index, value), sqlite3_db_handle(statement), "bind");
    return *this;
}

Statement& Statement::bindBlob(int index, std::string_view bytes) {
    // Not copied: uploads are megabytes, and the bytes outlive the statement's use (it is reset and
    // its bindings cleared when the Statement ends).
    check(sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC),
          sqlite3_db_handle(statement), "bind");
    return *this;
}

bool Statement::step() {
    const int code = sqlite3_step(statement);
    check(code, sqlite3_db_handle(statement), "step");
    return code == SQLITE_ROW;
}

void Statement::run() {
    step();
}

std::string Statement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

std::string_view Statement::textView(int column) const {
    // Through the column's value, which connections opened without a mutex may read directly: one
    // column look-up, not two.
    return bytesOf(sqlite3_column_value(statement, column));
}

std::string Statement::blob(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement, column);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

Connection::Connection(const std::filesystem::path& file, std::mutex& writeLock) : writes(writeLock) {
    const int code =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        throw DatabaseError("cannot open " + file.string() + ": " + message);
    }
    // Writers queue behind each other instead of failing: a burst of likes must keep every reply.
    sqlite3_busy_timeout(db, 10000);
    execute("PRAGMA journal_mode = WAL");
    execute("PRAGMA synchronous = NORMAL");
    execute("PRAGMA foreign_keys = ON");
    check(sqlite3_create_function(db, "name_contains", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nameContains,
                                  nullptr, nullptr),
          db, "register name_contains");
}

Connection::~Connection() {
    for (auto& [sql, statement] : cache) sqlite3_finalize(statement);
    sqlite3_close(db);
}

Statement Connection::prepare(const std::string& sql) {
    constexpr std::size_t MAX_CACHED_STATEMENTS = 256;
    auto found = cache.find(sql);
    if (found == cache.end() && cache.size() >= MAX_CACHED_STATEMENTS) {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr), db, "prepare");
        return Statement(statement, true);
    }
    if (found == cache.end()) {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                                 nullptr),
              db, "prepare");
        found = cache.emplace(sql, statement).first;
    }
    return Statement(found->second, false);
}

void Connection::execute(const char* sql) {
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, "execute");
}

Transaction::Transaction(Connection& connection) : lock(connection.writeLock()), connection(connection) {
    connection.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!done) sqlite3_exec(connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    connection.execute("COMMIT");
    done = true;
}

ReadTransaction::ReadTransaction(Connection& connection) : connection(connection) {
    connection.prepare("BEGIN").run();
}

ReadTransaction::~ReadTransaction() {
    // Nothing was written, so ending it cannot fail for want of a lock; should it fail anyway, the
    // connection must still go back to the pool without a transaction open.
    try {
        connection.prepare("COMMIT").run();
    } catch (const DatabaseError&) {
    }
    if (!sqlite3_get_autocommit(connection.handle())) {
        sqlite3_exec(connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

PooledConnection::PooledConnection(Database& owner, std::unique_ptr<Connection> connection)
    : owner(&owner), connection(std::move(connection)) {}

PooledConnection::~PooledConnection() {
    if (connection) owner->giveBack(std::move(connection));
}

Database::Database(std::filesystem::path file) : path(std::move(file)) {
    // SQLite's allocation statistics take one process-wide mutex on every malloc and free, which
    // request threads would queue on; the store reads none of them. Only possible before SQLite's
    // first use in the process: later it is refused, harmlessly.
    static const int unused = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    static_cast<void>(unused);
    auto first = std::make_unique<Connection>(path, writeLock);
    migrate(*first);
    giveBack(std::move(first));
}

PooledConnection Database::connect() {
    {
        std::lock_guard lock(mutex);
        if (!idle.empty()) {
            auto connection = std::move(idle.back());
            idle.pop_back();
            return PooledConnection(*this, std::move(connection));
        }
    }
    return PooledConnection(*this, std::make_unique<Connection>(path, writeLock));
}

void Database::giveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex);
    idle.push_back(std::move(connection));
}

void Database::backupTo(const std::filesystem::path& target) {
    const std::filesystem::path partial = target.string() + ".partial";
    std::filesystem::remove(partial);
    sqlite3* destination = nullptr;
    if (sqlite3_open(partial.c_str(), &destination) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(destination);
        sqlite3_close(destination);
        throw DatabaseError("cannot create " + partial.string() + ": " + message);
    }
    PooledConnection source = connect();
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source->handle(), "main");
    int code = backup ? SQLITE_OK : SQLITE_ERROR;
    // All pages in one step, under one read transaction: in WAL mode writers go on meanwhile, and the
    // copy is of one moment. Copied in slices instead, every write between two slices would restart
    // the copy, and under steady writes it would never finish.
    while (backup && (code == SQLITE_OK || code == SQLITE_BUSY || code == SQLITE_LOCKED)) {
        code = sqlite3_backup_step(backup, -1);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) sqlite3_sleep(20);
    }
    if (backup) sqlite3_backup_finish(backup);
    const std::string message = sqlite3_errmsg(destination);
    sqlite3_close(destination);
    if (code != SQLITE_DONE) {
        std::filesystem::remove(partial);
        throw DatabaseError("backup failed: " + message);
    }
    std::filesystem::rename(partial, target);
}

}  // namespace orbavel::store
