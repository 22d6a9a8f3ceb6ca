// Two games share systems through one store, each request shaped as the game's client sends it:
// one uploads a system with its screenshot and views comment; the other finds it, loads it, counts
// a view and likes it, rewriting the likes file; the first then sees the view, the like and the
// leaderboard line.
#include "integration/store/StoreFixture.h"

namespace orbavel::testing {

namespace {
const std::string LIST_FIELDS = "incompleteSearch,nextPageToken,files(id,name)";
const std::string COMMENTS_FIELDS = "nextPageToken,comments(id,content,replies(id,content))";
const std::string COMMENT_FIELDS = "id,content,replies(id,content)";
}  // namespace

class StoreGameFlow : public StoreFixture {
protected:
    nlohmann::json search(const std::string& q, int pageSize) {
        return json(get("/drive/v3/files?pageSize=" + std::to_string(pageSize) + (q.empty() ? "" : "&q=" + encoded(q)) +
                        "&fields=" + encoded(LIST_FIELDS)));
    }
    std::string download(const std::string& id) {
        return client
            ->Get("/drive/v3/files/" + id + "?alt=media",
                  {{"Authorization", "Bearer " + token}, {"Content-Type", "text/plain"}})
            ->body;
    }
    nlohmann::json viewsComment(const std::string& fileId) {
        return json(get("/drive/v3/files/" + fileId +
                        "/comments?pageSize=100&fields=" + encoded(COMMENTS_FIELDS)))["comments"][0];
    }
};

TEST_F(StoreGameFlow, OneGameUploadsAnotherFindsViewsAndLikesIt) {
    startStore();
    const std::string firstGame = token;
    const std::string secondGame = accessToken();
    const std::string likesFileId = credentials().likesFileId;

    // First game: system file, screenshot, views comment "0".
    const std::string ssiId = uploadFile("SdevA--My Sun.ssi", "text/plain", "MASS=1\nENGINE=1\n");
    const std::string pngId = uploadFile("SdevA--My Sun.png", "image/png", "\x89PNG fake");
    const std::string commentId = createComment(ssiId, "0");

    // Second game: a name search, then the views comment of each system file found.
    token = secondGame;
    const auto found = search("name contains 'Sun'", 100);
    ASSERT_EQ(found["files"].size(), 2u);
    std::map<std::string, std::string> idsByName;
    for (const auto& file : found["files"]) idsByName[file["name"]] = file["id"];
    EXPECT_EQ(idsByName["SdevA--My Sun.ssi"], ssiId);
    EXPECT_EQ(idsByName["SdevA--My Sun.png"], pngId);
    EXPECT_EQ(viewsComment(ssiId)["content"], "0");

    // Loading it: download, then one view (read the comment, write the count plus one).
    EXPECT_EQ(download(ssiId), "MASS=1\nENGINE=1\n");
    const std::string commentUrl = "/drive/v3/files/" + ssiId + "/comments/" + commentId;
    const auto comment = json(get(commentUrl + "?fields=" + encoded(COMMENT_FIELDS)));
    const int views = std::stoi(comment["content"].get<std::string>()) + 1;
    EXPECT_EQ(
        patchJson(commentUrl + "?fields=" + encoded(COMMENT_FIELDS), {{"content", std::to_string(views)}})->status,
        200);

    // The like: a reply, then the likes file read, extended and written back under its id.
    EXPECT_EQ(postJson(commentUrl + "/replies?fields=" + encoded("id,content"), {{"content", "SdevB--"}})->status, 200);
    EXPECT_EQ(download(likesFileId), "\n");
    const std::string name = json(client->Get(
        "/drive/v3/files/" + ssiId, {{"Authorization", "Bearer " + token}, {"Content-Type", "text/plain"}}))["name"];
    const std::string key = name.substr(0, name.rfind('.'));
    EXPECT_EQ(patchMedia("/upload/drive/v3/files/" + likesFileId + "?uploadType=media&fields=id", key + "=1\n")->status,
              200);

    // First game again: its own systems show the view and the like; the leaderboard holds the line.
    token = firstGame;
    const auto own = search("name contains 'SdevA--'", 100);
    EXPECT_EQ(own["files"].size(), 2u);
    const auto seen = viewsComment(ssiId);
    EXPECT_EQ(seen["content"], "1");
    ASSERT_EQ(seen["replies"].size(), 1u);
    EXPECT_EQ(seen["replies"][0]["content"], "SdevB--");
    EXPECT_EQ(download(likesFileId), "SdevA--My Sun=1\n");
    // The random pick lists everything, the likes file included, in one page.
    EXPECT_EQ(search("", 500)["files"].size(), 3u);
}

}  // namespace orbavel::testing
