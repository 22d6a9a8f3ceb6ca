#pragma once
// Files in the database: metadata and content under a stable id. Listings run in creation order.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Database.h"
#include "store/Query.h"
#include "store/Resources.h"

namespace orbavel::store::FileStore {

std::string newFileId();  // 33 letters and digits

std::optional<FileRecord> find(Connection& db, std::string_view id);
std::optional<std::string> content(Connection& db, std::string_view id);

std::optional<std::int64_t> seqOf(Connection& db, std::string_view id);  // absent when the id is unknown

// Calls `row` for each file matching `query` (all when null) created after `afterSeq`, at most
// `pageSize` of them, in creation order, with the `columns` (FileColumn bits) read and the other
// members left empty. Returns the seq after which the next page starts, when more files follow.
std::optional<std::int64_t> listPage(Connection& db, const QueryNode* query, std::int64_t afterSeq, int pageSize,
                                     const std::function<void(const FileView&)>& row,
                                     unsigned columns = ALL_FILE_COLUMNS);

FileRecord create(Connection& db, std::string_view name, std::string_view mimeType, std::string_view bytes);

struct Update {
    std::optional<std::string> name;
    std::optional<std::string> mimeType;
    std::optional<std::string_view> content;  // into the request body, which outlives the update
};
// Changes what is given, keeping the id (and so the file's comments); absent when the id is unknown.
std::optional<FileRecord> update(Connection& db, std::string_view id, const Update& change);

}  // namespace orbavel::store::FileStore
