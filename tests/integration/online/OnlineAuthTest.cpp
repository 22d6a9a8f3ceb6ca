// The access token's life cycle and failures of the store client against a real store on loopback.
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
