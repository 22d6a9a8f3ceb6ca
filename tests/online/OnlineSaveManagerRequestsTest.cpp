// The exact requests of the store client, against a transport that answers from a script: what
// the real store cannot show (a token answer without a token, byte-exact bodies and URLs).
#include <deque>

#include "online/OnlineSaveManager.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

// Records each request before looking for an answer, so sent also holds the exchanges that fail.
// The operation is already finished when send returns.
struct ScriptedTransport : net::HttpTransport {
    std::deque<net::HttpResponse> answers;  // in order; an exchange past the script fails
    std::vector<net::HttpRequest> sent;
    void answer(long status, std::string body) { answers.push_back({status, {}, std::move(body)}); }
    AsyncOperation<net::HttpResponse> send(net::HttpRequest request) override {
        sent.push_back(request);
        AsyncOperation<net::HttpResponse> done;
        if (answers.empty()) {
            done.fail(std::make_exception_ptr(std::runtime_error("no answer scripted")));
        } else {
            done.complete(answers.front());
            answers.pop_front();
        }
        return done;
    }
    std::string header(std::size_t index, std::string_view name) const {
        for (const auto& [key, value] : sent.at(index).headers) {
            if (key == name) return value;
        }
        return "<none>";
    }
};

class OnlineRequests : public OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        OnlineStoreConfig config;
        config.API_HOST = "https://api.test";
        config.CONTENT_HOST = "https://content.test";
        config.CLIENT_ID = "id";
        config.CLIENT_SECRET = "secret";
        config.REFRESH_TOKEN = "1/refresh";
        config.SYSTEM_LIKES_FILE_ID = "likes";
        OnlineSaveManager::configure(config);
        OnlineSaveManager::setTransport(store);
    }
    // Scripted answers complete at once; the continuations still run in the frame loop.
    template <class T> decltype(auto) run(Task<T>&& task) {
        // The task moves into a local so that it lives through the frames that resume it. The
        // limit of ten frames makes a task that never finishes fail the expectation instead of
        // looping for ever.
        Task<T> held = std::move(task);
        for (int frame = 0; frame < 10 && !held.isReady(); ++frame) runFrames(1);
        EXPECT_TRUE(held.isReady());
        if constexpr (std::is_void_v<T>) {
            held.result();
        } else {
            // Building a T makes decltype(auto) deduce a value; a reference into held would dangle
            // once the local task is destroyed.
            return T(held.result());
        }
    }
    // GoogleTest builds a new fixture object for each test, so the script and the record both
    // start empty.
    std::shared_ptr<ScriptedTransport> store = std::make_shared<ScriptedTransport>();
};

TEST_F(OnlineRequests, ATokenAnswerWithoutATokenLeavesItAbsentAndTheNextOperationAsksAgain) {
    // While no token is held, a search takes two exchanges: a token request, then the query. The
    // first pair gives no token and a 401, so the second search begins with another token request,
    // at index 2.
    store->answer(200, R"({"token_type": "Bearer", "expires_in": 3599})");
    store->answer(401, R"({"error": {"code": 401}})");
    store->answer(200, R"({"access_token": "fresh"})");
    store->answer(200, R"({"files": []})");
    run(OnlineSaveManager::searchOnlineSystemsViaName("x"));
    EXPECT_FALSE(OnlineSaveManager::AUTH_TOKEN);
    EXPECT_EQ(store->header(1, "Authorization"), "Bearer ");  // sent anyway, with nothing behind
    run(OnlineSaveManager::searchOnlineSystemsViaName("x"));
    EXPECT_EQ(store->sent.at(2).url, "https://api.test/oauth2/v4/token");
    EXPECT_EQ(store->header(3, "Authorization"), "Bearer fresh");

    run(OnlineSaveManager::initAuthToken());  // held: no request
    EXPECT_EQ(store->sent.size(), 4u);
}

TEST_F(OnlineRequests, RequestsAreWrittenByteForByte) {
    // Presetting the token leaves out the token exchange. What remains is the three steps of an
    // upload: look the name up, create the file when nothing matches, then send the content to the
    // id just received.
    OnlineSaveManager::AUTH_TOKEN = "t";
    store->answer(200, R"({"files": []})");
    store->answer(200, R"({"id": "new"})");
    store->answer(200, R"({"id": "new"})");
    EXPECT_EQ(run(OnlineSaveManager::uploadFile("Sx--it's \"q\".ssi", "text/plain", std::nullopt, "")), "new");
    ASSERT_EQ(store->sent.size(), 3u);
    // The name is escaped twice: the query syntax first turns ' into \', then URL encoding turns
    // that into %5C%27. The double quotes are only encoded, as %22.
    EXPECT_EQ(store->sent[0].url,
              "https://content.test/drive/v3/files?pageSize=1&q=name%3D%27Sx--it%5C%27s%20%22q%22.ssi%27"
              "&fields=incompleteSearch%2CnextPageToken%2Cfiles%28id%2Cname%29");
    EXPECT_EQ(store->sent[1].url, "https://content.test/drive/v3/files?alt=json&fields=id");
    EXPECT_EQ(store->sent[1].body, R"({"name": "Sx--it's \"q\".ssi", "mimeType": "text/plain"})");
    EXPECT_EQ(store->header(1, "Content-Type"), "application/json");
    // An empty file: no body at all, and no content type on a media upload.
    EXPECT_EQ(store->sent[2].method, "PATCH");
    EXPECT_EQ(store->sent[2].url, "https://api.test/upload/drive/v3/files/new?uploadType=media&fields=id");
    EXPECT_EQ(store->sent[2].body, "");
    EXPECT_EQ(store->header(2, "Content-Type"), "<none>");
}

TEST_F(OnlineRequests, AViewAddsOneToTheCommentsCount) {
    struct Row { const char* content; const char* sent; };
    // Each row pairs the stored count with the body expected in the write: 7 becomes 8, while abc
    // counts as 0 and so becomes 1. A null body marks the row where no write may follow.
    for (const Row& row : {Row{"7", R"({"content": "8"})"}, Row{"abc", R"({"content": "1"})"}, Row{"", nullptr}}) {
        SCOPED_TRACE(row.content);
        store->sent.clear();
        OnlineSaveManager::AUTH_TOKEN = "t";
        store->answer(200, std::string(R"({"id": "c1", "content": ")") + row.content + R"("})");
        store->answer(200, R"({"id": "c1"})");
        run(OnlineSaveManager::incrementViews("f1", "c1"));
        EXPECT_EQ(store->sent[0].url, "https://content.test/drive/v3/files/f1/comments/c1?fields=id%2Ccontent%2Creplies%28id%2Ccontent%29");
        if (!row.sent) {
            EXPECT_EQ(store->sent.size(), 1u);  // an empty count is not a count: nothing is written
            // The answer queued for the write was not consumed and must not be left for another
            // exchange.
            store->answers.clear();
            continue;
        }
        ASSERT_EQ(store->sent.size(), 2u);
        EXPECT_EQ(store->sent[1].method, "PATCH");
        EXPECT_EQ(store->sent[1].body, row.sent);
    }
}

TEST_F(OnlineRequests, ARandomPickOfOneFileSearchesItsNameAndOfNoneSearchesNothing) {
    OnlineSaveManager::AUTH_TOKEN = "t";
    // Of the two listed files only Sx--only.ssi can be picked, which makes the random choice
    // predictable. The next two answers serve the search by its name and the loading of its
    // comments.
    store->answer(200, R"({"files": [{"id": "l", "name": "S_Y_S_T_E_M_S_-_L_I_K_E_S.num"}, {"id": "a", "name": "Sx--only.ssi"}]})");
    store->answer(200, R"({"files": [{"id": "a", "name": "Sx--only.ssi"}]})");
    store->answer(200, R"({"comments": [{"id": "c", "content": "3", "replies": [{"id": "r", "content": "Sy--"}]}]})");
    SystemsOnline* picked = run(OnlineSaveManager::searchOnlineSystemsRandomly());
    ASSERT_EQ(picked->size(), 1u);
    const auto only = OnlineSaveManager::getGravitySystemInfo("Sx--only");
    // Views come from the comment's content and likes from its replies, one entry per reply.
    EXPECT_EQ(only->views, "3");
    EXPECT_EQ(only->likes, std::vector<std::string>{"Sy--"});
    EXPECT_EQ(store->sent[0].url, "https://content.test/drive/v3/files?pageSize=500&fields=incompleteSearch%2CnextPageToken%2Cfiles%28id%2Cname%29");
    EXPECT_NE(store->sent[1].url.find("&q=name%20contains%20%27Sx--only%27"), std::string::npos);

    // Emptying the record makes the count below cover the second pick alone.
    store->sent.clear();
    store->answer(200, R"({"files": []})");
    EXPECT_EQ(run(OnlineSaveManager::searchOnlineSystemsRandomly())->size(), 0u);
    EXPECT_EQ(store->sent.size(), 1u);
}

}  // namespace orbavel::testing
