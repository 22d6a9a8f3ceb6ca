#pragma once
// Comments of a file and replies of a comment, kept in creation order, oldest first.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "store/Database.h"
#include "store/Resources.h"

namespace orbavel::store::CommentStore {

struct Page {
    std::vector<CommentRecord> comments;
    std::optional<std::int64_t> lastSeq;  // set when more comments follow this page
};
Page list(Connection& db, std::int64_t fileSeq, std::int64_t afterSeq, int pageSize);
std::optional<CommentRecord> find(Connection& db, std::int64_t fileSeq, std::string_view commentId);
CommentRecord create(Connection& db, std::int64_t fileSeq, std::string_view content);
std::optional<CommentRecord> update(Connection& db, std::int64_t fileSeq, std::string_view commentId,
                                    std::string_view content);
// Absent when the comment is not one of the file's.
std::optional<ReplyRecord> addReply(Connection& db, std::int64_t fileSeq, std::string_view commentId,
                                    std::string_view content);

}  // namespace orbavel::store::CommentStore
