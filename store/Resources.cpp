#include "store/Resources.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace orbavel::store {

namespace {

nlohmann::json storeUser() {
    return {{"kind", "drive#user"}, {"displayName", "Orbavel Store"}, {"me", true}};
}

// What the real API shows of plain text as HTML: the five reserved characters escaped.
std::string htmlOf(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

Schema plain(std::initializer_list<const char*> names) {
    Schema schema;
    for (const char* name : names) schema.members.emplace(name, nullptr);
    return schema;
}

}  // namespace

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string rfc3339(std::int64_t unixMs) {
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(unixMs % 1000));
    return text;
}

nlohmann::json toJson(const FileRecord& file) {
    return {{"kind", "drive#file"},
            {"id", file.id},
            {"name", file.name},
            {"mimeType", file.mimeType},
            {"size", std::to_string(file.size)},
            {"md5Checksum", file.md5},
            {"createdTime", rfc3339(file.createdMs)},
            {"modifiedTime", rfc3339(file.modifiedMs)},
            {"version", std::to_string(file.version)},
            {"trashed", false},
            {"starred", false},
            {"parents", nlohmann::json::array()}};
}

nlohmann::json toJson(const ReplyRecord& reply) {
    return {{"kind", "drive#reply"},
            {"id", reply.id},
            {"createdTime", rfc3339(reply.createdMs)},
            {"modifiedTime", rfc3339(reply.modifiedMs)},
            {"author", storeUser()},
            {"htmlContent", htmlOf(reply.content)},
            {"content", reply.content},
            {"deleted", false}};
}

nlohmann::json toJson(const CommentRecord& comment) {
    nlohmann::json replies = nlohmann::json::array();
    for (const ReplyRecord& reply : comment.replies) replies.push_back(toJson(reply));
    return {{"kind", "drive#comment"},
            {"id", comment.id},
            {"createdTime", rfc3339(comment.createdMs)},
            {"modifiedTime", rfc3339(comment.modifiedMs)},
            {"author", storeUser()},
            {"htmlContent", htmlOf(comment.content)},
            {"content", comment.content},
            {"deleted", false},
            {"resolved", false},
            {"replies", std::move(replies)}};
}

const Schema& fileSchema() {
    static const Schema schema = plain({"kind", "id", "name", "mimeType", "size", "md5Checksum", "createdTime",
                                        "modifiedTime", "version", "trashed", "starred", "parents"});
    return schema;
}

const Schema& fileListSchema() {
    static const Schema schema = [] {
        Schema s = plain({"kind", "incompleteSearch", "nextPageToken"});
        s.members["files"] = &fileSchema();
        return s;
    }();
    return schema;
}

namespace {
const Schema& userSchema() {
    static const Schema schema = plain({"kind", "displayName", "me", "photoLink", "permissionId", "emailAddress"});
    return schema;
}
}  // namespace

const Schema& replySchema() {
    static const Schema schema = [] {
        Schema s = plain({"kind", "id", "createdTime", "modifiedTime", "htmlContent", "content", "deleted", "action"});
        s.members["author"] = &userSchema();
        return s;
    }();
    return schema;
}

const Schema& commentSchema() {
    static const Schema schema = [] {
        Schema s = plain(
            {"kind", "id", "createdTime", "modifiedTime", "htmlContent", "content", "deleted", "resolved", "anchor"});
        s.members["author"] = &userSchema();
        s.members["replies"] = &replySchema();
        return s;
    }();
    return schema;
}

const Schema& commentListSchema() {
    static const Schema schema = [] {
        Schema s = plain({"kind", "nextPageToken"});
        s.members["comments"] = &commentSchema();
        return s;
    }();
    return schema;
}

}  // namespace orbavel::store
