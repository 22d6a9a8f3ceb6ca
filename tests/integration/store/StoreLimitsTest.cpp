// Limits that keep one player from hurting all: body size, request rate, and the health endpoint that
// stays outside them.
#include <chrono>
#include <fstream>
#include <thread>

#include "integration/store/StoreFixture.h"

namespace orbavel::testing {

class StoreLimits : public StoreFixture {};

TEST_F(StoreLimits, BodiesOverTheCapAreRefusedAndNothingIsStored) {
    settings.http.maxBodyBytes = 64 * 1024;
    startStore();
    const std::string id = uploadFile("Sx--big.png", "image/png", std::string(64 * 1024, 'a'));
    const auto tooBig =
        patchMedia("/upload/drive/v3/files/" + id + "?uploadType=media&fields=id", std::string(64 * 1024 + 1, 'b'));
    ASSERT_TRUE(tooBig);
    EXPECT_EQ(tooBig->status, 413);
    // The same on a kept-alive connection, which must go on serving afterwards.
    const auto again = client->Patch("/upload/drive/v3/files/" + id + "?uploadType=media&fields=id", bearer(token),
                                     std::string(200 * 1024, 'c'), "image/png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 413);
    EXPECT_EQ(get("/drive/v3/files/" + id + "?alt=media")->body, std::string(64 * 1024, 'a'));
}

TEST_F(StoreLimits, MediaLabelledAsAFormIsStoredWholeUnderItsOwnType) {
    // HTTP clients label a body x-www-form-urlencoded unless told otherwise; an upload so labelled
    // is still the file's bytes, far beyond what a form may hold.
    startStore();
    const std::string id = uploadFile("Sx--form.png", "image/png", "");
    std::string png(100 * 1024, '\0');
    for (std::size_t i = 0; i < png.size(); ++i) png[i] = static_cast<char>("a=&%\x89"[i % 5]);
    const auto uploaded = client->Patch("/upload/drive/v3/files/" + id + "?uploadType=media&fields=id", bearer(token),
                                        png, "application/x-www-form-urlencoded");
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->status, 200);
    EXPECT_EQ(get("/drive/v3/files/" + id + "?alt=media")->body, png);
    EXPECT_EQ(json(get("/drive/v3/files/" + id + "?fields=mimeType"))["mimeType"], "image/png");
}

TEST_F(StoreLimits, ATokenOverItsRateGets429UntilItRefills) {
    settings.requestsPerSecond = 2;
    settings.requestBurst = 10;
    startStore();
    int accepted = 0;
    int refused = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i) {
        const auto result = get("/drive/v3/files?fields=files(id)");
        if (result->status == 200) ++accepted;
        if (result->status == 429) {
            ++refused;
            EXPECT_EQ(json(result)["error"].value("status", ""), "RESOURCE_EXHAUSTED");
        }
    }
    // Beyond the burst only what refilled while the loop ran may pass; a busy machine runs it slower.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_GE(accepted, 10);
    EXPECT_LE(accepted, 10 + static_cast<int>(seconds * settings.requestsPerSecond) + 1);
    EXPECT_EQ(accepted + refused, 30);
    // Another player's token has a bucket of its own.
    const std::string other = accessToken();
    EXPECT_EQ(client->Get("/drive/v3/files", bearer(other))->status, 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(get("/drive/v3/files")->status, 200);
}

TEST_F(StoreLimits, HealthAnswersWithoutAToken) {
    startStore();
    const auto health = client->Get("/healthz");
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(json(health).value("status", ""), "ok");
}

TEST_F(StoreLimits, TheAccessLogHoldsNoSecretOrToken) {
    startStore();
    uploadFile("Sx--log.ssi", "text/plain", "x");
    get("/drive/v3/files?access_token=" + token);
    const store::Credentials secrets = credentials();
    server.reset();
    std::ifstream file(*settings.accessLog);
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("\"path\":\"/oauth2/v4/token\""), std::string::npos);
    EXPECT_NE(log.find("\"path\":\"/upload/drive/v3/files/"), std::string::npos);
    for (const std::string& secret : {secrets.clientSecret, secrets.refreshToken, token}) {
        EXPECT_EQ(log.find(secret), std::string::npos);
    }
}

}  // namespace orbavel::testing
