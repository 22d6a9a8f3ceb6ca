/*
 * Reads and writes rows of the files table through prepared statements. Metadata reads share one
 * column builder and one row reader, which must agree on column order; a bit mask says which
 * columns take part. Listings page by seq: the value one page returns is where the next one
 * starts. Writes read the row back through find, so callers get the stored state. Transactions are
 * left to the caller.
 */
#include "store/FileStore.h"

#include "store/Secrets.h"

namespace orbavel::store::FileStore {

namespace {

// The listing's columns after seq, in FileColumn bit order. A listing reads no more than its
// selection writes: each column skipped is work saved on every row, and `version`, added after
// `content`, is stored behind the content's overflow pages.
constexpr const char* LISTED_COLUMNS[] = {"id", "name", "mime_type", "size", "md5", "created_ms", "modified_ms",
                                          "version"};

// seq comes first whatever the mask: FILE_ID | FILE_MIME_TYPE gives "seq, id, mime_type".
std::string listedColumns(unsigned columns) {
    std::string sql = "seq";
    for (unsigned bit = 0; bit < std::size(LISTED_COLUMNS); ++bit) {
        if (columns & (1u << bit)) sql.append(", ").append(LISTED_COLUMNS[bit]);
    }
    return sql;
}

// Must ask for the columns in the order of LISTED_COLUMNS, since positions are counted, not looked
// up by name.
FileView viewListed(const Statement& row, unsigned columns) {
    FileView file;
    file.seq = row.integer(0);
    int at = 1;
    // For FILE_ID | FILE_MIME_TYPE, id gets 1, name gets -1 and is skipped, mime_type gets 2. A
    // skipped column does not advance the position.
    const auto next = [&](unsigned bit) { return (columns & bit) ? at++ : -1; };
    if (const int c = next(FILE_ID); c >= 0) file.id = row.textView(c);
    if (const int c = next(FILE_NAME); c >= 0) file.name = row.textView(c);
    if (const int c = next(FILE_MIME_TYPE); c >= 0) file.mimeType = row.textView(c);
    if (const int c = next(FILE_SIZE); c >= 0) file.size = row.integer(c);
    if (const int c = next(FILE_MD5); c >= 0) file.md5 = row.textView(c);
    if (const int c = next(FILE_CREATED); c >= 0) file.createdMs = row.integer(c);
    if (const int c = next(FILE_MODIFIED); c >= 0) file.modifiedMs = row.integer(c);
    if (const int c = next(FILE_VERSION); c >= 0) file.version = row.integer(c);
    return file;
}

}  // namespace

std::string newFileId() {
    return Secrets::randomText(33, Secrets::ALNUM);
}

std::optional<FileRecord> find(Connection& db, std::string_view id) {
    Statement statement = db.prepare("SELECT " + listedColumns(ALL_FILE_COLUMNS) + " FROM files WHERE id = ?");
    statement.bind(1, id);
    if (!statement.step()) return std::nullopt;
    // Copies the row's text into owned strings, because the statement ends with this function.
    return viewListed(statement, ALL_FILE_COLUMNS).as<std::string>();
}

std::optional<std::int64_t> seqOf(Connection& db, std::string_view id) {
    Statement statement = db.prepare("SELECT seq FROM files WHERE id = ?");
    statement.bind(1, id);
    if (!statement.step()) return std::nullopt;
    return statement.integer(0);
}

std::optional<std::string> content(Connection& db, std::string_view id) {
    Statement statement = db.prepare("SELECT content FROM files WHERE id = ?");
    statement.bind(1, id);
    if (!statement.step()) return std::nullopt;
    return statement.blob(0);
}

std::optional<std::int64_t> listPage(Connection& db, const QueryNode* query, std::int64_t afterSeq, int pageSize,
                                     const std::function<void(const FileView&)>& row, unsigned columns) {
    SqlFilter filter;
    if (query) filter = toSql(*query);
    std::string sql = "SELECT " + listedColumns(columns) + " FROM files WHERE seq > ?";
    if (query) sql += " AND " + filter.where;
    sql += " ORDER BY seq LIMIT ?";
    Statement statement = db.prepare(sql);
    int index = 1;
    statement.bind(index++, afterSeq);
    // Values are bound in the order their placeholders stand in the SQL, between the seq and the
    // limit.
    for (const std::string& value : filter.values) statement.bind(index++, value);
    // One row beyond the page tells whether another page follows.
    statement.bind(index, static_cast<std::int64_t>(pageSize) + 1);
    std::int64_t lastSeq = 0;
    for (int count = 0; statement.step(); ++count) {
        // With pageSize 2 and rows 5, 8 and 9, rows 5 and 8 are handed on and the step to 9
        // returns 8; the next page then asks for seq > 8.
        if (count == pageSize) return lastSeq;
        const FileView file = viewListed(statement, columns);
        lastSeq = file.seq;
        row(file);
    }
    return std::nullopt;
}

FileRecord create(Connection& db, std::string_view name, std::string_view mimeType, std::string_view bytes) {
    // One reading of the clock, so a new file's created and modified times are equal.
    const std::int64_t now = nowMs();
    const std::string id = newFileId();
    Statement statement = db.prepare(
        "INSERT INTO files(id, name, mime_type, size, md5, created_ms, modified_ms, content) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    statement.bind(1, id).bind(2, name).bind(3, mimeType);
    statement.bind(4, static_cast<std::int64_t>(bytes.size())).bind(5, Secrets::md5Hex(bytes));
    statement.bind(6, now).bind(7, now).bindBlob(8, bytes);
    statement.run();
    // Read back for what the INSERT does not name, such as seq and version.
    return *find(db, id);
}

std::optional<FileRecord> update(Connection& db, std::string_view id, const Update& change) {
    const std::int64_t now = nowMs();
    {
        // One statement: a null parameter keeps the column as it is.
        Statement statement = db.prepare(
            "UPDATE files SET name = coalesce(?, name), mime_type = coalesce(?, mime_type), "
            "content = coalesce(?, content), size = coalesce(?, size), md5 = coalesce(?, md5), modified_ms = ?, "
            "version = version + 1 "
            "WHERE id = ?");
        if (change.name) statement.bind(1, *change.name);
        if (change.mimeType) statement.bind(2, *change.mimeType);
        // Content, size and md5 are bound together so that they keep matching; without new
        // content, coalesce keeps the three old values.
        if (change.content) {
            statement.bindBlob(3, *change.content);
            statement.bind(4, static_cast<std::int64_t>(change.content->size()));
            statement.bind(5, Secrets::md5Hex(*change.content));
        }
        statement.bind(6, now).bind(7, id);
        statement.run();
    }
    // A known id has modified_ms and version set even when the change is empty, so no changed row
    // means an unknown id.
    if (db.changes() == 0) return std::nullopt;
    return find(db, id);
}

}  // namespace orbavel::store::FileStore
