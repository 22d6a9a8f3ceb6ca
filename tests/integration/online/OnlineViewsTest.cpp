// Views and likes of the store client against a real store on loopback.
#include "integration/online/OnlineStoreFixture.h"
#include "online/LikesFile.h"

namespace orbavel::testing {

using Requests = std::vector<std::string>;

class OnlineViews : public OnlineStoreFixture {
protected:
    // Uploads and then looks the record up under the current player's prefix, so "Beta" is found
    // as "Stest-device--Beta". A test that changes the identity does so after its uploads.
    std::shared_ptr<GravitySystemInfo> uploaded(const std::string& name) {
        saveLocalSystem(name, "MASS=1\n", "png");
        await(OnlineSaveManager::uploadSaveGame(name));
        return OnlineSaveManager::getGravitySystemInfo(OnlineSaveManager::getLocalUserIdentifier() + name);
    }
    // A failed download reads as "", which differs from a likes file without entries, as that
    // holds a single newline.
    std::string likesFile() {
        return await(OnlineSaveManager::downloadFileSync(storeConfig.SYSTEM_LIKES_FILE_ID, "text/plain")).value_or("");
    }
    // The system must already have its views comment id, as it is read here without a check.
    std::optional<CommentData> viewsComment(const GravitySystemInfo& system) {
        return await(OnlineSaveManager::getViewsCommentWithCommentId(system.systemFileId, *system.viewsCommentId));
    }
};

TEST_F(OnlineViews, EachLoadCountsOneViewAndSearchesShowIt) {
    const auto system = uploaded("Viewed");
    await(OnlineSaveManager::incrementViews(system->systemFileId, system->viewsCommentId));
    await(OnlineSaveManager::incrementViews(system->systemFileId, std::nullopt));  // found by listing
    // The views are the text of the comment. It starts at "0", and both calls, with and without
    // the comment's id, must raise the same one.
    EXPECT_EQ(viewsComment(*system)->content, "2");

    OnlineSaveManager::ownSystemsOnline.clear();  // another player, who finds it by searching
    await(OnlineSaveManager::searchOnlineSystemsViaName("Viewed"));
    EXPECT_EQ(OnlineSaveManager::getSystemViewsAndLikes(system->key), (std::pair<std::string, std::string>{"2", "0"}));
}

TEST_F(OnlineViews, APlayerLikesOnceAndTheLikesFileIsRewrittenSorted) {
    const auto beta = uploaded("Beta");
    const auto alpha = uploaded("Alpha");
    takeRequests();
    await(OnlineSaveManager::incrementLikes(beta->systemFileId, beta->viewsCommentId));
    EXPECT_EQ(likesFile(), "Stest-device--Beta=1\n");

    takeRequests();
    await(OnlineSaveManager::incrementLikes(beta->systemFileId, beta->viewsCommentId));
    // The client reads the comment first and finds this player's like there, so neither the
    // comment nor the likes file is written again.
    EXPECT_EQ(takeRequests(), (Requests{"GET /drive/v3/files/" + *beta->systemFileId + "/comments/" +
                                        *beta->viewsCommentId}));  // liked before: nothing is sent

    // A new identity makes the next likes count as another player's.
    fakes.identity->id = "second-player";
    await(OnlineSaveManager::incrementLikes(alpha->systemFileId, alpha->viewsCommentId));
    await(OnlineSaveManager::incrementLikes(beta->systemFileId, beta->viewsCommentId));
    // Sorted by key, not by the time of the like or the count: Alpha comes first although Beta was
    // liked earlier and has more.
    EXPECT_EQ(likesFile(), "Stest-device--Alpha=1\nStest-device--Beta=2\n");
    // Each like is a reply to the views comment, so two players leave two replies.
    EXPECT_EQ(viewsComment(*beta)->replies.size(), 2u);

    const auto leaderboard = await(OnlineSaveManager::getLeaderboard());
    ASSERT_TRUE(leaderboard);
    // The ranking goes by likes, which puts Beta with 2 before Alpha with 1.
    EXPECT_EQ(LikesFile::ranked(*leaderboard).front().first, "Stest-device--Beta");
}

TEST_F(OnlineViews, LikeOnASystemWithoutViewsCommentOnlyCreatesTheComment) {
    // Uploading a single file, unlike uploading a saved game, adds no views comment.
    const auto id = await(OnlineSaveManager::uploadFile("Sx--bare.ssi", "text/plain", std::nullopt, "A=1\n"));
    await(OnlineSaveManager::incrementLikes(id, std::nullopt));
    const auto comment = await(OnlineSaveManager::getViewsCommentWithoutCommentId(id));
    ASSERT_TRUE(comment);
    // The new comment starts at zero views and has no reply, so this call has recorded no like.
    EXPECT_EQ(comment->content, "0");
    EXPECT_TRUE(comment->replies.empty());
    // The likes file has no entry for the system either.
    EXPECT_EQ(likesFile(), "\n");
}

}  // namespace orbavel::testing
