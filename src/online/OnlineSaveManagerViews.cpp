// Views and likes live in the store's comments: a system file's first comment holds its view count,
// each reply to it is one like. The likes file is the leaderboard, rewritten by every like.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/NumberText.h"
#include "common/Utils.h"
#include "net/HttpError.h"
#include "online/LikesFile.h"
#include "online/OnlineSaveManager.h"

namespace orbavel {

namespace {

// Asks for the replies too, because they are the likes. The string serves a single comment as it
// is, and the listing wraps it in comments(...).
constexpr const char* COMMENT_FIELDS = "id,content,replies(id,content)";

// Callers append "/" and a comment id, or a query, to this. The file id is encoded so that it
// stays one path segment.
std::string commentsUrl(const std::string& fileId) {
    return OnlineSaveManager::configuration().CONTENT_HOST + "/drive/v3/files/" +
           OnlineSaveManager::urlEncoded(fileId) + "/comments";
}

// The JSON library adds the quotes and escapes the text, so a"b is sent as "a\"b". It throws on
// text that is not valid UTF-8, so callers build the body inside their try block.
void setContentBody(net::HttpRequest& request, const std::string& content) {
    request.headers.emplace_back("Content-Type", "application/json");
    OnlineSaveManager::fillPayloadInRequest("{\"content\": " + nlohmann::json(content).dump() + "}", request);
}

// Throws when first needed rather than at start-up, so views work without a likes file. In
// incrementLikes this comes after the reply is posted: the like stays recorded even though the
// leaderboard is not written.
const std::string& likesFileId() {
    const std::string& id = OnlineSaveManager::configuration().SYSTEM_LIKES_FILE_ID;
    if (id.empty()) throw std::runtime_error("ONLINE SAVE MANAGER: SYSTEM_LIKES_FILE_ID is not configured");
    return id;
}

}  // namespace

// Finds the views comment when its id is not known, by listing the file's comments. The argument
// is taken by value so that it lives in the coroutine across the awaits; a reference could outlast
// what it refers to.
Task<std::optional<CommentData>> OnlineSaveManager::getViewsCommentWithoutCommentId(
    std::optional<std::string> systemFileId) {
    if (!systemFileId) co_return std::nullopt;
    try {
        co_await initAuthToken();
        net::HttpRequest request = authorisedRequest(
            "GET", commentsUrl(*systemFileId) + "?pageSize=100&fields=" +
                       urlEncoded(std::string("nextPageToken,comments(") + COMMENT_FIELDS + ")"));
        const std::optional<CommentsInfo> listed = mapJson<CommentsInfo>(co_await getResponseString(std::move(request)));
        // Only the first comment is the views comment; one without content counts as none.
        if (listed && !listed->comments.empty() && listed->comments.front().content &&
            !listed->comments.front().content->empty()) {
            co_return listed->comments.front();
        }
    } catch (...) {
        handleException(std::current_exception());
    }
    co_return std::nullopt;
}

// Fetches one comment with its replies, without the content check that the listing makes. Callers
// test content and id themselves. An error goes to handleException, and if that returns, the
// result is empty.
Task<std::optional<CommentData>> OnlineSaveManager::getViewsCommentWithCommentId(std::optional<std::string> systemFileId,
                                                                                 std::string commentId) {
    if (!systemFileId) co_return std::nullopt;
    try {
        co_await initAuthToken();
        net::HttpRequest request = authorisedRequest(
            "GET", commentsUrl(*systemFileId) + "/" + urlEncoded(commentId) + "?fields=" + urlEncoded(COMMENT_FIELDS));
        co_return mapJson<CommentData>(co_await getResponseString(std::move(request)));
    } catch (...) {
        handleException(std::current_exception());
    }
    co_return std::nullopt;
}

// Without a given amount the comment starts at DEFAULT_VIEWS_COMMENT_VALUE. The answer is asked
// for id and content only, so the returned comment carries no replies.
Task<std::optional<CommentData>> OnlineSaveManager::createViewsComment(std::optional<std::string> systemFileId,
                                                                       std::optional<std::string> viewsAmount) {
    if (!systemFileId) co_return std::nullopt;
    try {
        co_await initAuthToken();
        net::HttpRequest request =
            authorisedRequest("POST", commentsUrl(*systemFileId) + "?fields=" + urlEncoded("id,content"));
        setContentBody(request, viewsAmount.value_or(DEFAULT_VIEWS_COMMENT_VALUE));
        co_return mapJson<CommentData>(co_await getResponseString(std::move(request)));
    } catch (...) {
        handleException(std::current_exception());
    }
    co_return std::nullopt;
}

// A known comment id goes straight to that comment, and nothing is created when the fetch comes
// back empty. Without an id the listing is tried first.
Task<std::optional<CommentData>> OnlineSaveManager::getViewsComment(std::optional<std::string> systemFileId,
                                                                    std::optional<std::string> viewsCommentId,
                                                                    std::optional<std::string> commentContentIfNew) {
    if (viewsCommentId) co_return co_await getViewsCommentWithCommentId(systemFileId, *viewsCommentId);
    std::optional<CommentData> listed = co_await getViewsCommentWithoutCommentId(systemFileId);
    if (listed) co_return listed;
    // The new comment is not handed back: its content already counts what the caller came for.
    co_await createViewsComment(systemFileId, commentContentIfNew);
    co_return std::nullopt;
}

// Adds one view to the stored number. Content "41" is rewritten as "42", and content that does not
// parse counts as 0 and becomes "1". A comment created during this call already holds "1" and
// comes back empty, so the early return keeps that first view from being counted twice. The number
// is widened before the addition, so one more than the largest int does not overflow.
Task<> OnlineSaveManager::incrementViews(std::optional<std::string> systemFileId,
                                         std::optional<std::string> viewsCommentId) {
    if (!systemFileId) co_return;
    try {
        co_await initAuthToken();
        const std::optional<CommentData> comment = co_await getViewsComment(systemFileId, viewsCommentId, "1");
        if (!comment || !comment->content || comment->content->empty() || !comment->id) co_return;
        // Read, add one, write: two views at the same moment can count once (last writer wins).
        const long long views = static_cast<long long>(NumberText::parseInt(*comment->content).value_or(0)) + 1;
        net::HttpRequest request = authorisedRequest(
            "PATCH", commentsUrl(*systemFileId) + "/" + urlEncoded(*comment->id) + "?fields=" + urlEncoded(COMMENT_FIELDS));
        setContentBody(request, std::to_string(views));
        co_await getResponseString(std::move(request));
    } catch (...) {
        handleException(std::current_exception());
    }
}

// Records a like as a reply whose content is the local user identifier, then brings the
// leaderboard up to date. The reply has to be posted first, because rewriteLikesFile counts the
// replies again.
Task<> OnlineSaveManager::incrementLikes(std::optional<std::string> systemFileId,
                                         std::optional<std::string> viewsCommentId) {
    if (!systemFileId) co_return;
    try {
        co_await initAuthToken();
        int newLikes = 1;
        const std::optional<CommentData> comment =
            co_await getViewsComment(systemFileId, viewsCommentId, DEFAULT_VIEWS_COMMENT_VALUE);
        if (!comment || !comment->id) co_return;
        const std::string user = getLocalUserIdentifier();
        if (!comment->replies.empty()) {
            // One like per identifier: a reply with the same content ends the call before anything
            // is posted or rewritten.
            if (std::ranges::any_of(comment->replies, [&](const ReplyData& r) { return r.content == user; })) co_return;
            // Counts the reply about to be posted: four existing replies give 5.
            newLikes = static_cast<int>(comment->replies.size()) + 1;
        }
        net::HttpRequest reply = authorisedRequest(
            "POST", commentsUrl(*systemFileId) + "/" + urlEncoded(*comment->id) + "/replies?fields=" + urlEncoded("id,content"));
        setContentBody(reply, user);
        co_await getResponseString(std::move(reply));

        const std::optional<std::string> name = co_await searchOnlineFileNameViaId(*systemFileId);
        if (!name) co_return;
        const std::string key = getFileNameWithoutExtension(*name);
        // Only a Stale result is worth another round, since the file has to be read afresh.
        // Written and Failed both end the loop. When the attempts run out, the reply still stands,
        // and the next like from another user writes a count that includes it.
        for (int attempt = 0; attempt < LIKES_REWRITE_ATTEMPTS; ++attempt) {
            if (co_await rewriteLikesFile(key, newLikes, *systemFileId, *comment->id) != LikesWrite::Stale) break;
        }
    } catch (...) {
        handleException(std::current_exception());
    }
}

// One read-change-write of the likes file, conditional on the version read: a rewrite that another
// player's rewrite overtook is Stale and is read and made again, so no player's line is lost. The
// count comes from the replies read after the file, so the last rewrite to go through has seen the
// like of everyone whose own rewrite went before it.
Task<OnlineSaveManager::LikesWrite> OnlineSaveManager::rewriteLikesFile(std::string key, int likes,
                                                                        std::string commentFileId,
                                                                        std::string commentId) {
    // The entity tag must come from the same download as the bytes. It names the version that the
    // change below is based on.
    const std::optional<Download> file = co_await downloadWithVersion(likesFileId(), CONTENT_TYPE_SYSTEM);
    if (!file || file->bytes.empty()) co_return LikesWrite::Failed;  // an empty file is no leaderboard
    std::map<std::string, int> leaderboard = LikesFile::read(file->bytes);
    const std::optional<CommentData> comment = co_await getViewsCommentWithCommentId(commentFileId, commentId);
    if (!comment) co_return LikesWrite::Failed;
    // Takes the larger of the two counts: if the caller worked out 5 and the replies now number 6,
    // 6 is written; if the fresh read shows only 4, 5 stands.
    leaderboard[key] = std::max(likes, static_cast<int>(comment->replies.size()));
    net::HttpRequest request = uploadContentRequest(likesFileId(), LikesFile::write(leaderboard));
    // With If-Match the server refuses the upload when the file has changed since the download.
    // Without a tag the upload is unconditional.
    if (!file->entityTag.empty()) request.headers.emplace_back("If-Match", file->entityTag);
    try {
        co_await sendSuccessfully(std::move(request));
    } catch (const net::HttpError& e) {
        // 412 means the If-Match condition failed, so another write came first. Other statuses
        // travel on to the handler in incrementLikes.
        if (e.status() != 412) throw;
        co_return LikesWrite::Stale;
    }
    co_return LikesWrite::Written;
}

// A failed sign-in reaches the caller, because it happens outside the try block. A failed download
// goes to handleException and, like an empty file, ends in no leaderboard, which callers can tell
// apart from one that was read.
Task<std::optional<std::map<std::string, int>>> OnlineSaveManager::getLeaderboard() {
    co_await initAuthToken();
    std::optional<std::string> bytes;
    try {
        bytes = co_await downloadFileSync(likesFileId(), CONTENT_TYPE_SYSTEM);
    } catch (...) {
        handleException(std::current_exception());
    }
    if (!bytes || bytes->empty()) co_return std::nullopt;
    co_return LikesFile::read(*bytes);  // a repeated key fails towards the caller
}

// Views come first, likes second. Views are passed on as the stored text, while likes are counted
// from the list of entries. An unknown system gets the default value for both.
std::pair<std::string, std::string> OnlineSaveManager::getSystemViewsAndLikes(const std::string& systemId) {
    const std::shared_ptr<GravitySystemInfo> info = getGravitySystemInfo(systemId);
    if (!info) return {DEFAULT_VIEWS_COMMENT_VALUE, DEFAULT_VIEWS_COMMENT_VALUE};
    return {info->views, std::to_string(info->likes.size())};
}

}  // namespace orbavel
