// The token endpoint and bearer checks: no request reads or changes data without a valid token.
#include <fstream>
#include <thread>

#include "integration/store/StoreFixture.h"
#include "store/AccessTokens.h"

namespace orbavel::testing {

// Sends token requests and bearer-authenticated requests over HTTP to a store that each test
// starts for itself. startStore has to come before credentials, client or token are used, and
// changes to settings have to come before startStore. The get helper sends the fixture's current
// token, so a test that needs another one either assigns token or passes its own header with
// bearer. Refusals are checked by status and error code, and where data could have been touched
// the tests read it back.
class StoreAuth : public StoreFixture {};

TEST_F(StoreAuth, TokenRequestChecksEveryCredential) {
    startStore();
    const auto& c = credentials();
    // Same length, first letter changed: the secrets are random, so a fixed letter put in front
    // would sometimes be the one already there and leave the secret right.
    std::string wrongSecret = c.clientSecret;
    // A secret starting with q now starts with x, and one starting with x now starts with y, so
    // the result differs whatever the first letter was.
    wrongSecret[0] = wrongSecret[0] == 'x' ? 'y' : 'x';
    struct Row {
        const char* what;
        std::string clientId, secret, refresh;
        int status;
        const char* error;
    };
    // Each failing row spoils one credential and keeps the other two right, so the error can only
    // come from that one. An empty value is a malformed request, a bad client is 401, and a bad
    // refresh token is 400 with its own code.
    const Row rows[] = {
        {"all correct", c.clientId, c.clientSecret, c.refreshToken, 200, ""},
        {"no client id", "", c.clientSecret, c.refreshToken, 400, "invalid_request"},
        {"unknown client id", c.clientId + "x", c.clientSecret, c.refreshToken, 401, "invalid_client"},
        {"wrong secret", c.clientId, wrongSecret, c.refreshToken, 401, "invalid_client"},
        {"no refresh token", c.clientId, c.clientSecret, "", 400, "invalid_request"},
        {"wrong refresh token", c.clientId, c.clientSecret, c.refreshToken + "A", 400, "invalid_grant"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto result = requestToken(row.clientId, row.secret, row.refresh);
        // The result is empty when no answer came, and the lines below dereference it.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, row.status);
        const auto body = json(result);
        if (row.status == 200) {
            // The default stands in for an absent field, so a missing token fails this check
            // instead of throwing.
            EXPECT_FALSE(body.value("access_token", "").empty());
            EXPECT_EQ(body.value("token_type", ""), "Bearer");
            EXPECT_GT(body.value("expires_in", 0), 0);
        } else {
            EXPECT_EQ(body.value("error", ""), row.error);
            EXPECT_FALSE(body.contains("access_token"));
        }
    }
}

TEST_F(StoreAuth, TokenRequestReadsAFormBodyBeforeTheQueryString) {
    startStore();
    const auto& c = credentials();
    // Encoding keeps characters such as + and & in a credential from being read as form syntax.
    const std::string form = "client_id=" + encoded(c.clientId) + "&client_secret=" + encoded(c.clientSecret) +
                             "&refresh_token=" + encoded(c.refreshToken) + "&grant_type=refresh_token";
    const auto byForm = client->Post("/token", form, "application/x-www-form-urlencoded");
    EXPECT_EQ(byForm->status, 200);
    // A wrong secret in the query string loses against the right one in the body, and the reverse.
    const auto bodyWins =
        client->Post("/oauth2/v4/token?client_secret=wrong", form, "application/x-www-form-urlencoded");
    EXPECT_EQ(bodyWins->status, 200);
    const std::string wrongForm = "client_secret=wrong";
    const auto wrongBody =
        client->Post("/oauth2/v4/token?client_id=" + c.clientId + "&client_secret=" + c.clientSecret +
                         "&refresh_token=" + c.refreshToken + "&grant_type=refresh_token",
                     wrongForm, "application/x-www-form-urlencoded");
    // The body holds only the secret, so the other fields must come from the query string. If the
    // body alone were read, the missing client id would give 400, as in the table above; 401 shows
    // that the fields were combined and the body's secret was the one checked.
    EXPECT_EQ(wrongBody->status, 401);
}

TEST_F(StoreAuth, EveryOperationRefusesAMissingOrUnknownToken) {
    startStore();
    // The file and comment really exist, so a route that skipped the token check would reach data
    // and not just answer 404.
    const std::string fileId = uploadFile("Sx--a.ssi", "text/plain", "MASS=1\n");
    const std::string commentId = createComment(fileId, "0");
    const std::string file = "/drive/v3/files/" + fileId;
    const std::string comment = file + "/comments/" + commentId;
    struct Route {
        const char* method;
        std::string target;
    };
    const Route routes[] = {
        {"GET", "/drive/v3/files?pageSize=100"},
        {"GET", file},
        {"GET", file + "?alt=media"},
        {"POST", "/drive/v3/files?alt=json&fields=id"},
        {"PATCH", "/upload/drive/v3/files/" + fileId + "?uploadType=media&fields=id"},
        {"POST", "/upload/drive/v3/files?uploadType=media"},
        {"GET", file + "/comments?pageSize=100&fields=comments(id)"},
        {"GET", comment + "?fields=id"},
        {"POST", file + "/comments?fields=id"},
        {"PATCH", comment + "?fields=id"},
        {"POST", comment + "/replies?fields=id"},
    };
    // Four callers on eleven routes make 44 requests. The last caller holds a genuine credential
    // of the wrong kind, which must not open anything by itself.
    const std::pair<const char*, httplib::Headers> callers[] = {
        {"no header", {}},
        {"bearer without token", {{"Authorization", "Bearer "}}},
        {"unknown token", {{"Authorization", "Bearer os1.not-a-token"}}},
        {"refresh token used as access token", {{"Authorization", "Bearer " + credentials().refreshToken}}},
    };
    for (const auto& [who, headers] : callers) {
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(who) + ": " + route.method + " " + route.target);
            // The request is built by hand because the method comes from the table as text; the
            // path carries the query string along.
            httplib::Request request;
            request.method = route.method;
            request.path = route.target;
            request.headers = headers;
            // The body would do for a comment, a reply or a new file name, so the missing token is
            // the reason for refusal.
            request.body = "{\"content\": \"changed\", \"name\": \"changed\"}";
            request.headers.emplace("Content-Type", "application/json");
            const auto result = client->send(request);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->status, 401);
            EXPECT_EQ(json(result)["error"].value("status", ""), "UNAUTHENTICATED");
        }
    }
    // Nothing above changed anything.
    EXPECT_EQ(get(file + "?alt=media")->body, "MASS=1\n");
    // Whole-object equality catches both a changed text and an added reply.
    EXPECT_EQ(json(get(comment + "?fields=content,replies(id)")),
              (nlohmann::json{{"content", "0"}, {"replies", nlohmann::json::array()}}));
    // Either POST route for files would have raised this count.
    EXPECT_EQ(json(get("/drive/v3/files?fields=files(id)"))["files"].size(), 2u);  // with the likes file
}

TEST_F(StoreAuth, AnExpiredTokenIsRefusedAndANewOneWorks) {
    // Set before the store starts, so that even the fixture's first token lives one second.
    settings.tokenLifetimeSeconds = 1;
    startStore();
    EXPECT_EQ(get("/drive/v3/files")->status, 200);
    // A tenth of a second past the lifetime.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const auto expired = get("/drive/v3/files");
    EXPECT_EQ(expired->status, 401);
    EXPECT_EQ(json(expired)["error"]["errors"][0].value("reason", ""), "authError");
    // get sends whatever token holds, so replacing it is enough for the next request.
    token = accessToken();
    EXPECT_EQ(get("/drive/v3/files")->status, 200);
}

TEST_F(StoreAuth, OverlappingTokensStayValidTogether) {
    startStore();
    const std::string first = token;
    const std::string second = accessToken();
    // Two different tokens are needed here, or the requests below would only test one of them
    // twice.
    EXPECT_NE(first, second);
    EXPECT_EQ(client->Get("/drive/v3/files", bearer(first))->status, 200);
    EXPECT_EQ(client->Get("/drive/v3/files", bearer(second))->status, 200);
}

TEST_F(StoreAuth, CredentialsAndDataSurviveARestart) {
    startStore();
    // A copy, not a reference, so the values from before the restart remain to compare with.
    const store::Credentials before = credentials();
    const std::string id = uploadFile("Sx--kept.ssi", "text/plain", "kept");
    const std::string oldToken = token;
    restartStore();
    EXPECT_EQ(credentials().clientId, before.clientId);
    EXPECT_EQ(credentials().clientSecret, before.clientSecret);
    EXPECT_EQ(credentials().refreshToken, before.refreshToken);
    EXPECT_EQ(credentials().likesFileId, before.likesFileId);
    // One request proves two things: the token issued before the restart is still accepted, and
    // the file kept its content.
    EXPECT_EQ(client->Get("/drive/v3/files/" + id + "?alt=media", bearer(oldToken))->body, "kept");
}

TEST_F(StoreAuth, TheDatabaseHoldsNoUsableTokenOrPlainAccessToken) {
    startStore();
    // The store is stopped and waited for, so it is no longer writing while its files are read.
    server->stop();
    server->wait();
    std::ifstream file(settings.databaseFile(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // SQLite's write-ahead log can hold pages that are not yet in the main file. If there is no
    // log, nothing is appended.
    std::ifstream wal(settings.databaseFile().string() + "-wal", std::ios::binary);
    bytes.append((std::istreambuf_iterator<char>(wal)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(token), std::string::npos);
    // Finding the digest shows that the bytes read do include this token's record, so the check
    // above did not pass on an empty read.
    EXPECT_NE(bytes.find(store::AccessTokens::digest(token)), std::string::npos);
}

}  // namespace orbavel::testing
