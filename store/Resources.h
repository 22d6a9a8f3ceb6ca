#pragma once
// The store's records and their JSON shapes as the real API writes them (kind, RFC 3339 times, size as
// a decimal string), with the schemas that `fields` selections are checked against.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "store/Fields.h"

namespace orbavel::store {

struct FileRecord {
    std::int64_t seq = 0;  // creation order; listings follow it
    std::string id;
    std::string name;
    std::string mimeType;
    std::int64_t size = 0;
    std::string md5;
    std::int64_t createdMs = 0;
    std::int64_t modifiedMs = 0;
    std::int64_t version = 1;  // one more on every change of metadata or content
};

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

nlohmann::json toJson(const FileRecord& file);
nlohmann::json toJson(const CommentRecord& comment);
nlohmann::json toJson(const ReplyRecord& reply);

std::string rfc3339(std::int64_t unixMs);  // "2026-01-01T12:00:00.000Z"
std::int64_t nowMs();

const Schema& fileSchema();
const Schema& fileListSchema();
const Schema& commentSchema();
const Schema& commentListSchema();
const Schema& replySchema();

}  // namespace orbavel::store
