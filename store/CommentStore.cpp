/*
 * Reads and writes comments and their replies in the database. Comments are found by file and id,
 * and are ordered and paged by seq, which also links replies to their comment. Reads go through
 * withReplies, which needs rows with the columns seq, id, content, created and modified, in rising
 * seq order. The writing functions run several statements and open no transaction themselves, so
 * the caller must hold one if they are to succeed or fail together.
 */
#include "store/CommentStore.h"

#include "store/Secrets.h"

namespace orbavel::store::CommentStore {

namespace {

std::string newId() {
    return "A" + Secrets::randomText(15, Secrets::ALNUM);
}

// The comments of `statement`'s rows (all of file `fileSeq`) with their replies, in two queries
// whatever their number: the replies of the file's comments in the rows' range of seqs, in comment
// and then creation order.
std::vector<CommentRecord> withReplies(Connection& db, Statement& statement, std::int64_t fileSeq) {
    std::vector<CommentRecord> comments;
    while (statement.step()) {
        comments.push_back({statement.integer(0),
                            statement.text(1),
                            statement.text(2),
                            statement.integer(3),
                            statement.integer(4),
                            {}});
    }
    // Besides saving a query, this guards front() and back() below, which need at least one
    // comment.
    if (comments.empty()) return comments;
    Statement replies = db.prepare(
        "SELECT comment_seq, id, content, created_ms, modified_ms FROM replies WHERE comment_seq IN "
        "(SELECT seq FROM comments WHERE file_seq = ? AND seq >= ? AND seq <= ?) ORDER BY comment_seq, seq");
    replies.bind(1, fileSeq).bind(2, comments.front().seq).bind(3, comments.back().seq);
    // Walks both lists once, which works because both are sorted by comment seq. With comments 4,
    // 7 and 9 and replies to 7, 7 and 9, the iterator skips 4, stays on 7 for two replies and then
    // moves to 9.
    auto comment = comments.begin();
    while (replies.step()) {
        const std::int64_t commentSeq = replies.integer(0);
        while (comment != comments.end() && comment->seq < commentSeq) ++comment;
        if (comment == comments.end()) break;
        comment->replies.push_back({replies.text(1), replies.text(2), replies.integer(3), replies.integer(4)});
    }
    return comments;
}

}  // namespace

// Returns up to pageSize comments with a seq above afterSeq. pageSize must be at least 1, or the
// last comment read below would come from an empty list.
Page list(Connection& db, std::int64_t fileSeq, std::int64_t afterSeq, int pageSize) {
    Statement statement = db.prepare(
        "SELECT seq, id, content, created_ms, modified_ms FROM comments WHERE file_seq = ? AND seq > ? "
        "ORDER BY seq LIMIT ?");
    // Asks for one row more than the page to learn whether another page follows, without a count
    // query. The cast comes first so that the addition can't overflow int.
    statement.bind(1, fileSeq).bind(2, afterSeq).bind(3, static_cast<std::int64_t>(pageSize) + 1);
    Page page{withReplies(db, statement, fileSeq), std::nullopt};
    // With a pageSize of 20, a 21st comment is dropped and lastSeq becomes the seq of the 20th, so
    // the next page begins with the dropped one. With 20 rows or fewer lastSeq stays empty.
    if (page.comments.size() > static_cast<std::size_t>(pageSize)) {
        page.comments.pop_back();
        page.lastSeq = page.comments.back().seq;
    }
    return page;
}

std::optional<CommentRecord> find(Connection& db, std::int64_t fileSeq, std::string_view commentId) {
    Statement statement =
        db.prepare("SELECT seq, id, content, created_ms, modified_ms FROM comments WHERE file_seq = ? AND id = ?");
    statement.bind(1, fileSeq).bind(2, commentId);
    std::vector<CommentRecord> found = withReplies(db, statement, fileSeq);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

CommentRecord create(Connection& db, std::int64_t fileSeq, std::string_view content) {
    const std::int64_t now = nowMs();
    const std::string id = newId();
    {
        Statement statement =
            db.prepare("INSERT INTO comments(id, file_seq, content, created_ms, modified_ms) VALUES (?, ?, ?, ?, ?)");
        statement.bind(1, id).bind(2, fileSeq).bind(3, content).bind(4, now).bind(5, now);
        statement.run();
    }
    // Reads the row back to obtain the seq the database gave it. The dereference relies on the
    // insert above having succeeded.
    return *find(db, fileSeq, id);
}

std::optional<CommentRecord> update(Connection& db, std::int64_t fileSeq, std::string_view commentId,
                                    std::string_view content) {
    {
        Statement statement =
            db.prepare("UPDATE comments SET content = ?, modified_ms = ? WHERE file_seq = ? AND id = ?");
        statement.bind(1, content).bind(2, nowMs()).bind(3, fileSeq).bind(4, commentId);
        statement.run();
    }
    // No changed row means that this file has no comment with that id.
    if (db.changes() == 0) return std::nullopt;
    return find(db, fileSeq, commentId);
}

std::optional<ReplyRecord> addReply(Connection& db, std::int64_t fileSeq, std::string_view commentId,
                                    std::string_view content) {
    const std::int64_t now = nowMs();
    std::int64_t commentSeq = 0;
    {
        Statement statement = db.prepare("SELECT seq FROM comments WHERE file_seq = ? AND id = ?");
        statement.bind(1, fileSeq).bind(2, commentId);
        // Stops before anything is written, so an unknown comment leaves no reply behind.
        if (!statement.step()) return std::nullopt;
        commentSeq = statement.integer(0);
    }
    // One reading of the clock serves the reply's two times and the comment's new modified time,
    // so they agree exactly.
    ReplyRecord reply{newId(), std::string(content), now, now};
    {
        Statement statement =
            db.prepare("INSERT INTO replies(id, comment_seq, content, created_ms, modified_ms) VALUES (?, ?, ?, ?, ?)");
        statement.bind(1, reply.id).bind(2, commentSeq).bind(3, content).bind(4, now).bind(5, now);
        statement.run();
    }
    {
        // A comment's modifiedTime covers its replies.
        Statement statement = db.prepare("UPDATE comments SET modified_ms = ? WHERE seq = ?");
        statement.bind(1, now).bind(2, commentSeq);
        statement.run();
    }
    return reply;
}

}  // namespace orbavel::store::CommentStore
