// Uploads, downloads and searches of the store client against a real store on loopback.
#include "common/StorageFileName.h"
#include "integration/online/OnlineStoreFixture.h"

namespace orbavel::testing {

using Requests = std::vector<std::string>;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class OnlineFiles : public OnlineStoreFixture {};

TEST_F(OnlineFiles, FirstUploadCreatesBothFilesAndTheViewsCommentSecondReplacesContentOnly) {
    saveLocalSystem("My Sun", "MASS=1\n", "png-1");
    await(OnlineSaveManager::uploadSaveGame("My Sun"));
    const auto record = OnlineSaveManager::getGravitySystemInfo("Stest-device--My Sun");
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->systemFileId && record->imageFileId && record->viewsCommentId);
    // The token comes first and once. Each of the two files is then looked up by name, created
    // because the lookup found nothing, and filled by a PATCH to the upload path. The views
    // comment comes last, since it hangs on the system file's id.
    EXPECT_EQ(takeRequests(), (Requests{"POST /oauth2/v4/token",
                                        "GET /drive/v3/files", "POST /drive/v3/files",
                                        "PATCH /upload/drive/v3/files/" + *record->systemFileId,
                                        "GET /drive/v3/files", "POST /drive/v3/files",
                                        "PATCH /upload/drive/v3/files/" + *record->imageFileId,
                                        "POST /drive/v3/files/" + *record->systemFileId + "/comments"}));

    saveLocalSystem("My Sun", "MASS=2\n", "png-2");
    await(OnlineSaveManager::uploadSaveGame("My Sun"));
    // The client still holds the token and both file ids from the first upload, so it needs no
    // lookup, no creation and no second comment.
    EXPECT_EQ(takeRequests(), (Requests{"PATCH /upload/drive/v3/files/" + *record->systemFileId,
                                        "PATCH /upload/drive/v3/files/" + *record->imageFileId}));
    // Reading both files back shows that the PATCH requests replaced the content under the same
    // ids.
    EXPECT_EQ(await(OnlineSaveManager::downloadFileSync(*record->systemFileId, "text/plain")), "MASS=2\n");
    EXPECT_EQ(await(OnlineSaveManager::downloadFileSync(*record->imageFileId, "image/png")), "png-2");
}

TEST_F(OnlineFiles, UploadFromANewProcessFindsTheFilesByNameAndAddsAViewsComment) {
    saveLocalSystem("Twin", "MASS=1\n", "png");
    await(OnlineSaveManager::uploadSaveGame("Twin"));
    // Copied out as a string, because the restart below makes the client forget its records.
    const std::string ssiId = *OnlineSaveManager::getGravitySystemInfo("Stest-device--Twin")->systemFileId;

    // The restart also brings a new recording transport, so the requests of the first upload are
    // not in the list checked below.
    restartClient();
    saveLocalSystem("Twin", "MASS=3\n", "png");
    await(OnlineSaveManager::uploadSaveGame("Twin"));
    const auto record = OnlineSaveManager::getGravitySystemInfo("Stest-device--Twin");
    EXPECT_EQ(record->systemFileId, ssiId);
    // The lookups now find both files, so no file is created and the PATCH goes to the old ids.
    // The new client has no comment id for the system and posts another views comment.
    EXPECT_EQ(takeRequests(), (Requests{"POST /oauth2/v4/token",
                                        "GET /drive/v3/files", "PATCH /upload/drive/v3/files/" + ssiId,
                                        "GET /drive/v3/files", "PATCH /upload/drive/v3/files/" + *record->imageFileId,
                                        "POST /drive/v3/files/" + ssiId + "/comments"}));
    EXPECT_EQ(await(OnlineSaveManager::downloadFileSync(ssiId, "text/plain")), "MASS=3\n");
}

TEST_F(OnlineFiles, MissingLocalScreenshotFailsTheUploadTowardsTheCaller) {
    saveLocalSystem("Lonely", "MASS=1\n", "png");
    std::filesystem::remove(Utils::getFullStorageFileName("Lonely", ".png"));
    Task<> upload = OnlineSaveManager::uploadSaveGame("Lonely");
    // Uploading a saved game reports a missing file by an exception, which await() passes on from
    // the task's result. Searches, by contrast, end with an empty result.
    EXPECT_THROW(await(upload), std::exception);
}

TEST_F(OnlineFiles, NamesWithQuotesAndBackslashesAreFoundExactlyAndByText) {
    // The doubled backslash is one character in the name. Both it and the single quote have a
    // meaning inside a quoted search text, so a lookup that did not escape them would miss the
    // file.
    const std::string name = "Sother--it's a \\ test.ssi";
    const auto first = await(OnlineSaveManager::uploadFile(name, "text/plain", std::nullopt, "A=1\n"));
    // No id is passed, so the client has to look the name up. A failed lookup would create a
    // second file with another id.
    const auto again = await(OnlineSaveManager::uploadFile(name, "text/plain", std::nullopt, "A=2\n"));
    ASSERT_TRUE(first);
    EXPECT_EQ(again, first);  // found by its exact name, not created twice
    EXPECT_EQ(await(OnlineSaveManager::searchOnlineFileIdViaName(name)), first);

    SystemsOnline* found = await(OnlineSaveManager::searchOnlineSystemsViaName("it's"));
    ASSERT_EQ(found->size(), 1u);
    // Found systems are listed by key, which is the file name without ".ssi".
    EXPECT_TRUE(found->contains("Sother--it's a \\ test"));
    EXPECT_EQ(await(OnlineSaveManager::searchOnlineFileNameViaId(*first)), name);
}

TEST_F(OnlineFiles, OwnRandomAndFreeTextSearchesFillTheSearchedSystems) {
    saveLocalSystem("Blue Giant", "MASS=1\n", "png");
    saveLocalSystem("Red Dwarf", "MASS=2\n", "png");
    await(OnlineSaveManager::uploadSaveGame("Blue Giant"));
    await(OnlineSaveManager::uploadSaveGame("Red Dwarf"));
    // From here on the client acts as another player, so "Red Moon" is stored under a different
    // prefix from the two systems before it.
    fakes.identity->id = "someone-else";
    saveLocalSystem("Red Moon", "MASS=3\n", "png");
    await(OnlineSaveManager::uploadSaveGame("Red Moon"));

    SystemsOnline* own = await(OnlineSaveManager::searchOnlineSystemsViaName("Stest-device--"));
    // The prefix matches "Blue Giant" and "Red Dwarf" but not the other player's "Red Moon".
    EXPECT_EQ(own->size(), 2u);
    const auto giant = OnlineSaveManager::getGravitySystemInfo("Stest-device--Blue Giant");
    ASSERT_TRUE(giant);
    EXPECT_TRUE(giant->systemFileId && giant->imageFileId);
    EXPECT_EQ(giant->views, "0");
    EXPECT_FALSE(OnlineSaveManager::isOwnOnlineSystem("Stest-device--Blue Giant"));  // signed in as someone else

    SystemsOnline* red = await(OnlineSaveManager::searchOnlineSystemsViaName("Red"));
    // Free text crosses owners: "Red Dwarf" and "Red Moon" belong to different players.
    EXPECT_EQ(red->size(), 2u);
    EXPECT_FALSE(red->contains("Stest-device--Blue Giant"));

    // A draw can differ from the last, so it is repeated, and only what must hold for any draw is
    // checked: something was found, and each record has its system file.
    for (int draw = 0; draw < 3; ++draw) {
        SystemsOnline* picked = await(OnlineSaveManager::searchOnlineSystemsRandomly());
        ASSERT_GE(picked->size(), 1u);
        picked->forEach([](const std::string& key, const auto& record) {
            EXPECT_TRUE(record->systemFileId) << key;
        });
    }
}

}  // namespace orbavel::testing
