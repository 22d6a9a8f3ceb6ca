#pragma once
// The store's records and their JSON shapes as the real API writes them (kind, RFC 3339 times, int64
// members as decimal strings), with the schemas that `fields` selections are checked against. Each
// shape is written straight into an answer, only the members a selection takes (null: every member).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Fields.h"

namespace orbavel::store {

// A file's stored members over a text type: FileView holds views into a database row (valid while
// the row is), as a listing reads it; FileRecord owns its text. as<Other>() makes one of the other.
template <class Text>
struct FileMembers {
    std::int64_t seq = 0;  // creation order; listings follow it
    Text id;
    Text name;
    Text mimeType;
    std::int64_t size = 0;
    Text md5;
    std::int64_t createdMs = 0;
    std::int64_t modifiedMs = 0;
    std::int64_t version = 1;  // one more on every change of metadata or content

    template <class Other>
    FileMembers<Other> as() const {
        return {seq, Other(id), Other(name), Other(mimeType), size, Other(md5), createdMs, modifiedMs, version};
    }
    FileMembers<std::string_view> view() const { return as<std::string_view>(); }
};
using FileView = FileMembers<std::string_view>;
using FileRecord = FileMembers<std::string>;

// The stored members of a file a listing reads, as bits: a selection that writes only some of them
// leaves the others unread (seq is always read).
enum FileColumn : unsigned {
    FILE_ID = 1u << 0,
    FILE_NAME = 1u << 1,
    FILE_MIME_TYPE = 1u << 2,
    FILE_SIZE = 1u << 3,
    FILE_MD5 = 1u << 4,
    FILE_CREATED = 1u << 5,
    FILE_MODIFIED = 1u << 6,
    FILE_VERSION = 1u << 7,
};
inline constexpr unsigned ALL_FILE_COLUMNS = (1u << 8) - 1;

struct ReplyRecord {
    std::string id;
    std::string content;
    std::int64_t createdMs = 0;
    std::int64_t modifiedMs = 0;
};

struct CommentRecord {
    std::int64_t seq = 0;
    std::string id;
    std::string content;
    std::int64_t createdMs = 0;
    std::int64_t modifiedMs = 0;
    std::vector<ReplyRecord> replies;  // oldest first
};

void writeFile(std::string& out, const FileView& file, const FieldSelection* selection);

// writeFile for the rows of a listing: what the selection takes is looked up once, not on every row.
class FileWriter {
public:
    enum class Member { Kind, Id, Name, MimeType, Size, Md5, Created, Modified, Version, Trashed, Starred, Parents };

    explicit FileWriter(const FieldSelection* selection);  // null: every member
    void write(std::string& out, const FileView& file) const;
    unsigned columns() const { return readColumns; }  // the FileColumn bits write reads

private:
    std::vector<std::pair<Member, std::string_view>> members;  // in the order written, with their names
    unsigned readColumns = 0;
};
void writeComment(std::string& out, const CommentRecord& comment, const FieldSelection* selection);
void writeReply(std::string& out, const ReplyRecord& reply, const FieldSelection* selection);
// A comments.list answer; `nextPageToken` empty when this is the last page.
void writeCommentList(std::string& out, const std::vector<CommentRecord>& comments, std::string_view nextPageToken,
                      const FieldSelection* selection);

void appendRfc3339(std::string& out, std::int64_t unixMs);  // "2026-01-01T12:00:00.000Z", no time-zone look-up
std::string rfc3339(std::int64_t unixMs);
std::int64_t nowMs();

const Schema& fileSchema();
const Schema& fileListSchema();
const Schema& commentSchema();
const Schema& commentListSchema();
const Schema& replySchema();

}  // namespace orbavel::store
