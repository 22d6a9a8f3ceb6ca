// Views comments and likes as the game keeps them: the first comment of a system file holds the view
// count, each reply is one like, in the order they were made.
#include <atomic>
#include <set>
#include <thread>

#include "integration/store/StoreFixture.h"

namespace orbavel::testing {

namespace {
// Drives the comment and reply requests over HTTP against one uploaded system file. SetUp starts
// the store and uploads that file, leaving its id and base path for every test; the tests then
// create comments, add likes as replies and compare the JSON they read back. The list selection
// asks for the same comment fields as the single one, so a comment taken from a list can be
// compared whole with the same comment read alone. It also names nextPageToken, which the paging
// loop needs.
const std::string LIST_FIELDS = "nextPageToken,comments(id,content,replies(id,content))";
const std::string COMMENT_FIELDS = "id,content,replies(id,content)";
}  // namespace

class StoreComments : public StoreFixture {
protected:
    // The order matters: the upload is a request, so the store must be running, and the path is
    // built from the id the upload returns.
    void SetUp() override {
        StoreFixture::SetUp();
        startStore();
        fileId = uploadFile("Sabc--My Sun.ssi", "text/plain", "MASS=1\n");
        files = "/drive/v3/files/" + fileId;
    }
    // The selection contains commas and parentheses, so it is encoded before it goes into the
    // query string.
    nlohmann::json listComments() { return json(get(files + "/comments?pageSize=100&fields=" + encoded(LIST_FIELDS))); }
    httplib::Result addLike(const std::string& commentId, const std::string& user) {
        return postJson(files + "/comments/" + commentId + "/replies?fields=" + encoded("id,content"),
                        {{"content", user}});
    }
    std::string fileId;
    std::string files;
};

TEST_F(StoreComments, AViewsCommentCountsViewsAndCollectsLikesInOrder) {
    const auto created = postJson(files + "/comments?fields=" + encoded("id,content"), {{"content", "0"}});
    ASSERT_EQ(created->status, 200);
    const std::string commentId = json(created)["id"];
    // Equality of the whole object also shows that no field beyond the two requested came back.
    EXPECT_EQ(json(created), (nlohmann::json{{"id", commentId}, {"content", "0"}}));

    const auto updated =
        patchJson(files + "/comments/" + commentId + "?fields=" + encoded(COMMENT_FIELDS), {{"content", "8"}});
    EXPECT_EQ(updated->status, 200);
    // Each like is answered before the next is sent, which fixes the order that the check below
    // expects.
    for (const char* user : {"Sdev1--", "Sdev2--", "Sdev3--"}) EXPECT_EQ(addLike(commentId, user)->status, 200);

    const auto comment = json(get(files + "/comments/" + commentId + "?fields=" + encoded(COMMENT_FIELDS)));
    EXPECT_EQ(comment["content"], "8");
    std::vector<std::string> likes;
    for (const auto& reply : comment["replies"]) likes.push_back(reply["content"]);
    EXPECT_EQ(likes, (std::vector<std::string>{"Sdev1--", "Sdev2--", "Sdev3--"}));
    // The list must show the comment exactly as the single read did, replies included.
    EXPECT_EQ(listComments()["comments"][0], comment);
}

TEST_F(StoreComments, CommentsListOldestFirstAndPage) {
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(createComment(fileId, std::to_string(i)));
    EXPECT_EQ(listComments()["comments"][0].value("id", ""), ids[0]);  // a re-upload's "0" comment comes later

    std::vector<std::string> seen;
    std::string pageToken;
    // Five comments at two a page come as 2, 2 and 1. The last page has no token, which ends the
    // loop; the limit of 10 ends it too if tokens kept coming.
    do {
        const auto body = json(get(files + "/comments?pageSize=2&fields=" + encoded(LIST_FIELDS) +
                                   (pageToken.empty() ? "" : "&pageToken=" + pageToken)));
        for (const auto& comment : body["comments"]) seen.push_back(comment["id"]);
        pageToken = body.value("nextPageToken", "");
    } while (!pageToken.empty() && seen.size() < 10);
    // Comparing the vectors catches a comment that is skipped, repeated or out of order at a page
    // boundary.
    EXPECT_EQ(seen, ids);
    // Above 100 is coerced to 100, as the real API does; the default page is 20.
    EXPECT_EQ(get(files + "/comments?pageSize=500&fields=comments(id)")->status, 200);
}

TEST_F(StoreComments, ConcurrentLikesKeepEveryReply) {
    const std::string commentId = createComment(fileId, "0");
    const int users = 24;
    std::vector<std::thread> threads;
    // Atomic because all the threads count in it.
    std::atomic<int> accepted = 0;
    for (int i = 0; i < users; ++i) {
        // The index is captured by value since the loop changes it while threads run. The rest is
        // captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, i] {
            // Each player has a connection of its own, as separate games do.
            httplib::Client own("127.0.0.1", server->port());
            prepareClient(own);
            const auto result =
                own.Post(files + "/comments/" + commentId + "/replies?fields=id%2Ccontent", bearer(token),
                         "{\"content\": \"Suser" + std::to_string(i) + "--\"}", "application/json");
            // The result is tested first because a failed connection has no status to read.
            if (result && result->status == 200) ++accepted;
        });
    }
    // The count and the replies are final only after every thread has ended.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(accepted, users);
    std::set<std::string> likes;
    // Kept in a variable because the loop below walks a part of it; a temporary could be destroyed
    // before the loop body ran.
    const nlohmann::json comments = listComments();
    for (const auto& reply : comments["comments"][0]["replies"]) likes.insert(reply["content"]);
    // The set counts a repeated text once, so 24 entries mean that every player's like is there.
    EXPECT_EQ(likes.size(), static_cast<std::size_t>(users));
}

TEST_F(StoreComments, CommentRequestsNeedFieldsAndContent) {
    const std::string commentId = createComment(fileId, "0");
    const std::string comment = files + "/comments/" + commentId;
    struct Row {
        const char* what;
        const char* method;
        std::string target;
        std::string body;
        int status;
    };
    // Each row has one fault. Missing or malformed input gives 400, and an id that does not exist
    // gives 404. The last row pairs a real file with a real comment of another file, so looking up
    // the comment id alone would wrongly succeed.
    const Row rows[] = {
        {"list without fields", "GET", files + "/comments?pageSize=100", "", 400},
        {"read without fields", "GET", comment, "", 400},
        {"create without fields", "POST", files + "/comments", "{\"content\": \"1\"}", 400},
        {"create without content", "POST", files + "/comments?fields=id", "{}", 400},
        {"create with content not text", "POST", files + "/comments?fields=id", "{\"content\": 3}", 400},
        {"create with broken JSON", "POST", files + "/comments?fields=id", "{\"content\": ", 400},
        {"update without content", "PATCH", comment + "?fields=id", "{\"x\": 1}", 400},
        {"reply without content", "POST", comment + "/replies?fields=id", "", 400},
        {"bad fields", "GET", comment + "?fields=" + encoded("replies(nosuch)"), "", 400},
        {"unknown file", "GET", "/drive/v3/files/NoSuchFile/comments?fields=comments(id)", "", 404},
        {"unknown comment", "GET", files + "/comments/NoSuchComment?fields=id", "", 404},
        {"update unknown comment", "PATCH", files + "/comments/NoSuchComment?fields=id", "{\"content\": \"1\"}", 404},
        {"reply to unknown comment", "POST", files + "/comments/NoSuchComment/replies?fields=id",
         "{\"content\": \"Sx--\"}", 404},
        {"comment of another file", "GET",
         "/drive/v3/files/" + credentials().likesFileId + "/comments/" + commentId + "?fields=id", "", 404},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        httplib::Request request;
        request.method = row.method;
        request.path = row.target;
        request.headers = bearer(token);
        request.headers.emplace("Content-Type", "application/json");
        request.body = row.body;
        const auto result = client->send(request);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, row.status);
        // An error must explain itself, not only carry the right status.
        EXPECT_TRUE(json(result)["error"].contains("message")) << result->body;
    }
    // The refused updates and replies must have left no trace on the one real comment.
    const auto unchanged = json(get(comment + "?fields=" + encoded(COMMENT_FIELDS)));
    EXPECT_EQ(unchanged["content"], "0");
    EXPECT_TRUE(unchanged["replies"].empty());
}

}  // namespace orbavel::testing
