// comments.list/get/create/update and replies.create. These have no default `fields`: without one the
// answer is a 400, as the real API gives.
#include "store/ApiError.h"
#include "store/CommentStore.h"
#include "store/FileStore.h"
#include "store/Handlers.h"

namespace orbavel::store::Handlers {

namespace {

constexpr int COMMENTS_DEFAULT_PAGE = 20;
constexpr int COMMENTS_MAX_PAGE = 100;

// Turns the file id in the path into the seq that CommentStore works with; an unknown id ends the
// request as a 404.
std::int64_t fileSeqOf(const Exchange& exchange) {
    const std::string id = exchange.pathPart(1);
    const auto seq = FileStore::seqOf(exchange.db, id);
    if (!seq) throw fileNotFound(id);
    return *seq;
}

// Returns the body's "content" text. A missing key and a value that isn't a string, such as 5 or
// null, give the same 400, while an empty string is accepted.
std::string contentOf(const Exchange& exchange) {
    const nlohmann::json body = exchange.jsonBody();
    const auto content = body.find("content");
    if (content == body.end() || !content->is_string()) {
        throw ApiError(400, "required", "A value is required for the content field.", "content", "parameter");
    }
    return content->get<std::string>();
}

}  // namespace

void listComments(Exchange& exchange) {
    const FieldSelection selection = exchange.fields(commentListSchema(), nullptr);
    const int pageSize = exchange.pageSize(COMMENTS_DEFAULT_PAGE, COMMENTS_MAX_PAGE);
    const std::int64_t start = exchange.pageStart();
    const CommentStore::Page page = CommentStore::list(exchange.db, fileSeqOf(exchange), start, pageSize);
    // lastSeq is set only when more comments follow; on the last page the token is an empty
    // string. A token sent back by the client becomes the start that list reads after.
    writeCommentList(exchange.jsonAnswer(), page.comments, page.lastSeq ? pageToken(*page.lastSeq) : std::string(),
                     &selection);
}

void getComment(Exchange& exchange) {
    const FieldSelection selection = exchange.fields(commentSchema(), nullptr);
    const std::string commentId = exchange.pathPart(2);
    // The search is limited to this file, so the id of a comment on another file is answered as
    // not found.
    const auto comment = CommentStore::find(exchange.db, fileSeqOf(exchange), commentId);
    if (!comment) throw commentNotFound(commentId);
    writeComment(exchange.jsonAnswer(), *comment, &selection);
}

void createComment(Exchange& exchange) {
    // Fields and content are read before the transaction opens, so a request that fails on either
    // has written nothing.
    const FieldSelection selection = exchange.fields(commentSchema(), nullptr);
    const std::string content = contentOf(exchange);
    Transaction transaction(exchange.db);
    // The file is looked up inside the transaction, together with the insert that depends on it.
    const CommentRecord comment = CommentStore::create(exchange.db, fileSeqOf(exchange), content);
    transaction.commit();
    writeComment(exchange.jsonAnswer(), comment, &selection);
}

void updateComment(Exchange& exchange) {
    const FieldSelection selection = exchange.fields(commentSchema(), nullptr);
    const std::string content = contentOf(exchange);
    const std::string commentId = exchange.pathPart(2);
    Transaction transaction(exchange.db);
    const auto comment = CommentStore::update(exchange.db, fileSeqOf(exchange), commentId, content);
    // Thrown before commit, so commit is reached only when a comment was updated.
    if (!comment) throw commentNotFound(commentId);
    transaction.commit();
    writeComment(exchange.jsonAnswer(), *comment, &selection);
}

void createReply(Exchange& exchange) {
    const FieldSelection selection = exchange.fields(replySchema(), nullptr);
    const std::string content = contentOf(exchange);
    const std::string commentId = exchange.pathPart(2);
    Transaction transaction(exchange.db);
    // An empty result means the file has no such comment; the reply's own content was checked
    // above.
    const auto reply = CommentStore::addReply(exchange.db, fileSeqOf(exchange), commentId, content);
    if (!reply) throw commentNotFound(commentId);
    transaction.commit();
    // The answer is written after commit, so a client isn't told of a reply that failed to be
    // stored.
    writeReply(exchange.jsonAnswer(), *reply, &selection);
}

}  // namespace orbavel::store::Handlers
