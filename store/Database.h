#pragma once
// SQLite access for the store: connections in WAL mode with foreign keys on, statements prepared once per
// connection from constant SQL, values always bound. Nothing here builds SQL from request input.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orbavel::store {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One prepared statement in use: bind by position (1-based), step through rows, read columns.
// Resets itself when it goes out of scope, so the cached statement is ready for the next caller.
class Statement {
public:
    // An owned statement is finalized when this ends; a cached one is only reset.
    Statement(sqlite3_stmt* statement, bool owned) : statement(statement), owned(owned) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t value);
    Statement& bindBlob(int index, std::string_view bytes);  // `bytes` must outlive this Statement
    bool step();  // true while a row is available
    void run();   // steps once, for statements without rows
    std::string text(int column) const;
    std::string_view textView(int column) const;  // valid until the next step
    std::string blob(int column) const;
    std::int64_t integer(int column) const;
    bool isNull(int column) const;

private:
    sqlite3_stmt* statement;
    bool owned;
};

class Connection {
public:
    // `writeLock` is shared by the connections of one process: writers queue on it rather than in
    // SQLite's busy handler, whose sleeps would stretch a burst of small writes to seconds.
    Connection(const std::filesystem::path& file, std::mutex& writeLock);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The statement for this SQL text, prepared on first use and kept for the connection's life. SQL
    // assembled from fixed fragments (search filters) comes in a few common shapes and many rare
    // ones: past a few hundred kept statements, further ones are prepared for one use only.
    Statement prepare(const std::string& sql);
    void execute(const char* sql);  // constant SQL without parameters (schema, transactions)
    std::int64_t changes() const { return sqlite3_changes64(db); }
    sqlite3* handle() const { return db; }
    std::mutex& writeLock() const { return writes; }

private:
    sqlite3* db = nullptr;
    std::mutex& writes;
    std::unordered_map<std::string, sqlite3_stmt*> cache;
};

// Holds the write lock for its scope (the process's, then SQLite's through BEGIN IMMEDIATE, so two
// writers never deadlock upgrading read locks); rolls back unless commit() was reached. Every write
// goes through one.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    void commit();

private:
    std::unique_lock<std::mutex> lock;
    Connection& connection;
    bool done = false;
};

// One snapshot for all the reads of a request that writes nothing: SQLite takes its file locks (a few
// fcntl calls each way) once for the whole request instead of once per statement. Ends when this does.
class ReadTransaction {
public:
    explicit ReadTransaction(Connection& connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Connection& connection;
};

class Database;

// A connection borrowed from the pool for one request; returned when this goes out of scope.
class PooledConnection {
public:
    PooledConnection(Database& owner, std::unique_ptr<Connection> connection);
    ~PooledConnection();
    PooledConnection(PooledConnection&&) = default;
    Connection* operator->() const { return connection.get(); }
    Connection& operator*() const { return *connection; }

private:
    Database* owner;
    std::unique_ptr<Connection> connection;
};

// The store's database file: creates or migrates the schema on open and lends connections to
// request threads (WAL lets readers run beside the one writer).
class Database {
public:
    explicit Database(std::filesystem::path file);
    PooledConnection connect();
    const std::filesystem::path& file() const { return path; }

    // Online copy of the whole database into `target`, safe while the store serves requests.
    void backupTo(const std::filesystem::path& target);

private:
    friend class PooledConnection;
    void giveBack(std::unique_ptr<Connection> connection);

    std::filesystem::path path;
    std::mutex writeLock;
    std::mutex mutex;
    std::vector<std::unique_ptr<Connection>> idle;
};

}  // namespace orbavel::store
