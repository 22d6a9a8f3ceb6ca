#pragma once
// The store's JSON answers as records, filled by member name: a member without a field is
// ignored, a field without a member (or with a member of another JSON type) stays absent.
#include <optional>
#include <string>
#include <vector>

namespace orbavel {

struct AuthInfo {
    std::optional<std::string> access_token;
};

struct FileInfo {
    std::optional<std::string> id;
    std::optional<std::string> name;
};

struct OnlineSearchInfo {
    bool incompleteSearch = false;
    std::optional<std::string> nextPageToken;  // requested, never followed: one page is used
    std::vector<FileInfo> files;               // listing order
};

struct ReplyData {
    std::optional<std::string> id;
    std::optional<std::string> content;
};

struct CommentData {
    std::optional<std::string> id;
    std::optional<std::string> content;
    std::vector<ReplyData> replies;
};

struct CommentsInfo {
    std::optional<std::string> nextPageToken;
    std::vector<CommentData> comments;  // the store's order
};

// The record of a JSON text; nullopt for the JSON literal null. Throws on text that is not JSON
// or not an object.
template <class Record> std::optional<Record> mapJson(const std::string& text);

}  // namespace orbavel
