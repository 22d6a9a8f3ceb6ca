// The access token's life cycle and failures of the store client against a real store on loopback.
#include <algorithm>

#include "common/GameConfigConstants.h"
#include "common/Utils.h"
#include "integration/online/OnlineStoreFixture.h"

namespace orbavel::testing {

using Requests = std::vector<std::string>;

class OnlineAuth : public OnlineStoreFixture {};

TEST_F(OnlineAuth, TokenIsFetchedOnceWithAFormBodyAndReused) {
    await(OnlineSaveManager::searchOnlineSystemsViaName("a"));
    await(OnlineSaveManager::searchOnlineSystemsViaName("b"));
    EXPECT_EQ(takeRequests(), (Requests{"POST /oauth2/v4/token", "GET /drive/v3/files", "GET /drive/v3/files"}));
    EXPECT_TRUE(OnlineSaveManager::AUTH_TOKEN);
}

TEST_F(OnlineAuth, TokenRequestKeepsTheSecretsOutOfTheUrl) {
    await(OnlineSaveManager::initAuthToken());
    ASSERT_EQ(transport->sent.size(), 1u);
    const net::HttpRequest& request = transport->sent.front();
    EXPECT_EQ(request.url.find('?'), std::string::npos);
    EXPECT_NE(request.body.find("client_secret="), std::string::npos);
    EXPECT_NE(request.body.find("&grant_type=refresh_token"), std::string::npos);
}

TEST_F(OnlineAuth, A401DropsTheTokenAndTheNextOperationFetchesANewOne) {
    saveLocalSystem("Kept", "MASS=1\n", "png");
    await(OnlineSaveManager::uploadSaveGame("Kept"));
    OnlineSaveManager::AUTH_TOKEN = "expired-or-revoked";
    takeRequests();

    EXPECT_EQ(await(OnlineSaveManager::searchOnlineSystemsViaName("Kept"))->size(), 0u);
    EXPECT_FALSE(OnlineSaveManager::AUTH_TOKEN);
    EXPECT_EQ(await(OnlineSaveManager::searchOnlineSystemsViaName("Kept"))->size(), 1u);
    const Requests sent = takeRequests();
    EXPECT_EQ(sent[0], "GET /drive/v3/files");
    EXPECT_EQ(sent[1], "POST /oauth2/v4/token");
}

TEST_F(OnlineAuth, WrongCredentialsLeaveNoTokenAndOperationsYieldNothing) {
    storeConfig.REFRESH_TOKEN = "1/not-the-store-refresh-token";
    restartClient();
    EXPECT_FALSE(await(OnlineSaveManager::uploadFile("Sx--a.ssi", "text/plain", std::nullopt, "A=1\n")));
    EXPECT_FALSE(OnlineSaveManager::AUTH_TOKEN);
    // The upload and its name look-up each ask for a token; the look-up then goes out anyway, with
    // an empty bearer, and the store turns it away.
    EXPECT_EQ(takeRequests(), (Requests{"POST /oauth2/v4/token", "POST /oauth2/v4/token", "GET /drive/v3/files"}));
}

// What the online tab starts in one frame: the token request of init(), a search, name look-ups
// and views comments. Each yields what it found once the frames have run.
struct OperationsStartedTogether {
    Task<> init = OnlineSaveManager::initAuthToken();
    Task<SystemsOnline*> search = OnlineSaveManager::searchOnlineSystemsViaName("Together");
    Task<std::optional<std::string>> byName = OnlineSaveManager::searchOnlineFileIdViaName("Stest-device--Together.ssi");
    Task<std::optional<CommentData>> views;
    Task<std::optional<CommentData>> viewsAgain;
    explicit OperationsStartedTogether(const std::string& systemFileId)
        : views(OnlineSaveManager::getViewsCommentWithoutCommentId(systemFileId)),
          viewsAgain(OnlineSaveManager::getViewsCommentWithoutCommentId(systemFileId)) {}
};

TEST_F(OnlineAuth, OperationsStartedTogetherShareOneTokenRequest) {
    saveLocalSystem("Together", "MASS=1\n", "png");
    await(OnlineSaveManager::uploadSaveGame("Together"));
    const std::string fileId = *OnlineSaveManager::getGravitySystemInfo("Stest-device--Together")->systemFileId;
    const auto tokenRequests = [this] {
        const Requests sent = takeRequests();
        return std::count(sent.begin(), sent.end(), "POST /oauth2/v4/token");
    };
    const auto expectAllSucceed = [&](OperationsStartedTogether& started) {
        await(started.init);
        EXPECT_EQ(await(started.search)->size(), 1u);
        EXPECT_EQ(await(started.byName), fileId);
        EXPECT_TRUE(await(started.views));
        EXPECT_TRUE(await(started.viewsAgain));
    };

    restartClient();
    OperationsStartedTogether first(fileId);
    expectAllSucceed(first);
    EXPECT_EQ(tokenRequests(), 1);
    EXPECT_EQ(OnlineSaveManager::failuresHandled, 0);

    // A 401 still drops the token; the operations after it share one new token request.
    OnlineSaveManager::AUTH_TOKEN = "expired-or-revoked";
    EXPECT_EQ(await(OnlineSaveManager::searchOnlineSystemsViaName("Together"))->size(), 0u);
    EXPECT_FALSE(OnlineSaveManager::AUTH_TOKEN);
    takeRequests();
    OperationsStartedTogether second(fileId);
    expectAllSucceed(second);
    EXPECT_EQ(tokenRequests(), 1);
}

TEST_F(OnlineAuth, AFailedTokenRequestFailsEveryOperationWaitingForIt) {
    storeConfig.REFRESH_TOKEN = "1/not-the-store-refresh-token";
    restartClient();
    OperationsStartedTogether started("no-such-file");
    await(started.init);
    EXPECT_EQ(await(started.search)->size(), 0u);
    EXPECT_THROW(await(started.byName), std::exception);  // the look-up leaves failures to its caller
    EXPECT_FALSE(await(started.views));
    EXPECT_FALSE(await(started.viewsAgain));
    EXPECT_FALSE(OnlineSaveManager::AUTH_TOKEN);
    // One token request, then each operation's own request, turned away without a token.
    const Requests sent = takeRequests();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "POST /oauth2/v4/token"), 1);
    EXPECT_EQ(sent.front(), "POST /oauth2/v4/token");
    // The token failure, the search and the two views comments.
    EXPECT_EQ(OnlineSaveManager::failuresHandled, 4);
}

TEST_F(OnlineAuth, TheLogNamesRequestsButHoldsNoSecret) {
    std::vector<std::string> lines;
    GameConfigConstants::DEBUG_LOG_ENABLED = true;
    Utils::setLogSink([&](const std::string& line) { lines.push_back(line); });
    saveLocalSystem("Logged", "MASS=1\n", "png");
    await(OnlineSaveManager::uploadSaveGame("Logged"));
    await(OnlineSaveManager::searchOnlineSystemsViaName("Logged"));
    OnlineSaveManager::AUTH_TOKEN = "expired";
    await(OnlineSaveManager::searchOnlineSystemsViaName("Logged"));
    await(OnlineSaveManager::searchOnlineSystemsViaName("Logged"));
    const std::string token = OnlineSaveManager::AUTH_TOKEN.value_or("none");

    ASSERT_FALSE(lines.empty());
    bool sawRequest = false;
    for (const std::string& line : lines) {
        sawRequest = sawRequest || line.find("ONLINE SAVE MANAGER: GET " + storeConfig.CONTENT_HOST) != std::string::npos;
        for (const std::string& secret : {storeConfig.CLIENT_ID, storeConfig.CLIENT_SECRET, storeConfig.REFRESH_TOKEN,
                                          token, std::string("pageSize="), std::string("Bearer")}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(sawRequest);
}

}  // namespace orbavel::testing
