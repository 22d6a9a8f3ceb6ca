/*
 * Turns the store's JSON text into records. mapJson parses the text, accepts an object and passes
 * it to the fill specialization of the record type. The fills read strings through text and arrays
 * through list, which calls fill again for nested records. Members of a wrong type never throw
 * here; only the outermost value is checked strictly.
 */
#include "online/OnlineRecords.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace orbavel {

namespace {

using Json = nlohmann::json;

// An empty JSON string is still present and comes back as "", unlike a missing member.
std::optional<std::string> text(const Json& object, const char* member) {
    const auto found = object.find(member);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// Declared without a body so that list can call it. The specialization for an element type must
// come before the fill that lists it, as with FileInfo before OnlineSearchInfo.
template <class Record> void fill(const Json& j, Record& record);

template <class Record> std::vector<Record> list(const Json& object, const char* member) {
    std::vector<Record> records;
    const auto found = object.find(member);
    if (found == object.end() || !found->is_array()) return records;
    for (const Json& element : *found) {
        Record record;
        // An element that is no object still adds an empty record, so [{"id":"a"}, 7] yields two
        // records, the second without an id.
        if (element.is_object()) fill(element, record);
        records.push_back(std::move(record));
    }
    return records;
}

template <> void fill(const Json& j, AuthInfo& r) { r.access_token = text(j, "access_token"); }

template <> void fill(const Json& j, FileInfo& r) {
    r.id = text(j, "id");
    r.name = text(j, "name");
}

template <> void fill(const Json& j, OnlineSearchInfo& r) {
    const auto incomplete = j.find("incompleteSearch");
    // The type is tested first because get<bool> throws on other types; "true" as a string counts
    // as false.
    r.incompleteSearch = incomplete != j.end() && incomplete->is_boolean() && incomplete->get<bool>();
    r.nextPageToken = text(j, "nextPageToken");
    r.files = list<FileInfo>(j, "files");
}

template <> void fill(const Json& j, ReplyData& r) {
    r.id = text(j, "id");
    r.content = text(j, "content");
}

template <> void fill(const Json& j, CommentData& r) {
    r.id = text(j, "id");
    r.content = text(j, "content");
    r.replies = list<ReplyData>(j, "replies");
}

template <> void fill(const Json& j, CommentsInfo& r) {
    r.nextPageToken = text(j, "nextPageToken");
    r.comments = list<CommentData>(j, "comments");
}

}  // namespace

template <class Record> std::optional<Record> mapJson(const std::string& body) {
    const Json j = Json::parse(body);  // throws on text that is not JSON
    if (j.is_null()) return std::nullopt;
    if (!j.is_object()) throw std::runtime_error("the store answered JSON that is not an object");
    Record record;
    fill(j, record);
    return record;
}

// The template's body is visible only in this source, so other sources link only against the types
// instantiated here. ReplyData is filled solely inside CommentData and needs no line.
template std::optional<AuthInfo> mapJson<AuthInfo>(const std::string&);
template std::optional<FileInfo> mapJson<FileInfo>(const std::string&);
template std::optional<OnlineSearchInfo> mapJson<OnlineSearchInfo>(const std::string&);
template std::optional<CommentData> mapJson<CommentData>(const std::string&);
template std::optional<CommentsInfo> mapJson<CommentsInfo>(const std::string&);

}  // namespace orbavel
