// The store client when the store is gone, answers garbage, says nothing, answers too much, or is
// not configured at all: the operation ends with its empty result, and no frame ever waits.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "common/GameConfigConstants.h"
#include "common/Utils.h"
#include "integration/online/OnlineStoreFixture.h"

namespace orbavel::testing {

// A TCP server on 127.0.0.1 that reads each request's head and answers with fixed bytes, or, when
// `answer` is empty, holds the connection without a word until stopped.
class RawServer {
public:
    // The socket is bound and listening before the thread starts, so a client can connect as soon
    // as the constructor returns, even if serve() has not reached accept yet.
    explicit RawServer(std::string answerBytes) : answer(std::move(answerBytes)) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which lets the system choose a free one.
        // getsockname reads the choice back for origin().
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { serve(); });
    }
    // The flag is set first so that serve() leaves its holding loop, then the shutdown wakes an
    // accept that is still blocked. The join comes last, because the thread uses the members until
    // it returns.
    ~RawServer() {
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        thread.join();
    }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Atomic because the serving thread counts while the test thread reads.
    std::atomic<int> connections = 0;

private:
    // Handles one connection at a time and closes it after the answer, so each further request
    // needs a new connection.
    void serve() {
        while (!stopping) {
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection < 0) return;
            ++connections;
            std::string head;
            char buffer[4096];
            ssize_t n = 0;
            // The head can arrive in several pieces, so they are collected until the blank line
            // that ends it. A client that closes or fails earlier makes recv return 0 or less and
            // ends the loop as well.
            while (head.find("\r\n\r\n") == std::string::npos && (n = ::recv(connection, buffer, sizeof buffer, 0)) > 0) {
                head.append(buffer, static_cast<std::size_t>(n));
            }
            if (answer.empty()) {
                while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            } else {
                ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            ::close(connection);
        }
    }
    std::string answer;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

class OnlineFailures : public OnlineStoreFixture {
protected:
    // Both hosts must change, as the client has separate ones for API calls and for content.
    // restartClient() then hands the changed config to a client without a token.
    void pointAt(const std::string& origin) {
        storeConfig.API_HOST = origin;
        storeConfig.CONTENT_HOST = origin;
        restartClient();
    }
};

TEST_F(OnlineFailures, AStoreThatIsGoneEndsEachOperationEmpty) {
    const std::string origin = storeConfig.API_HOST;
    // The origin was copied before this, so the client is sent to a port that did belong to a
    // store.
    server.reset();  // nobody listens on the port any more
    pointAt(origin);
    // Each kind of operation has its own empty result: a search gives a collection of size 0,
    // while an upload and the leaderboard give no value.
    EXPECT_EQ(await(OnlineSaveManager::searchOnlineSystemsRandomly())->size(), 0u);
    EXPECT_FALSE(await(OnlineSaveManager::uploadFile("Sx--a.ssi", "text/plain", std::nullopt, "A=1\n")));
    EXPECT_FALSE(await(OnlineSaveManager::getLeaderboard()));
    EXPECT_FALSE(OnlineSaveManager::AUTH_TOKEN);
    EXPECT_GE(OnlineSaveManager::failuresHandled, 3);
}

TEST_F(OnlineFailures, GarbageAnswersAreFailuresNotResults) {
    // In turn: a body that is not JSON, valid JSON that is an array, bytes that are not HTTP, and
    // a server error without a body.
    const char* const answers[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot json!",
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n[]",
        "this is not HTTP at all\r\n\r\n",
        "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        RawServer garbage(answer);
        pointAt(garbage.origin());
        EXPECT_EQ(await(OnlineSaveManager::searchOnlineSystemsViaName("x"))->size(), 0u);
        EXPECT_FALSE(OnlineSaveManager::AUTH_TOKEN);
        EXPECT_FALSE(await(OnlineSaveManager::searchOnlineFileNameViaId("abc")));
        // The server closes after each answer, so two operations need at least two connections.
        // This shows that the second one asked the server again.
        EXPECT_GE(garbage.connections, 2);
    }
}

TEST_F(OnlineFailures, AStoreThatNeverAnswersNeverHoldsAFrame) {
    auto silent = std::make_unique<RawServer>("");
    pointAt(silent->origin());
    Task<SystemsOnline*> search = OnlineSaveManager::searchOnlineSystemsViaName("x");
    // Each wait lasts at most 5 ms, so the loop ends soon even though the server holds its
    // connection open.
    for (int frame = 0; frame < 3; ++frame) {
        World::runFrame(1.0f / 60.0f);  // returns without the answer: a blocking client would wait here
        transport->real->waitForActivity(5);
    }
    EXPECT_FALSE(search.isReady());
    // The search has sent one request and sends no other while that one is unanswered.
    EXPECT_EQ(transport->real->inFlight(), 1u);
    // The server's destructor ends its holding loop and closes the connection. The client sees a
    // failed request, and the search can finish.
    silent.reset();  // the connection closes without an answer
    EXPECT_EQ(await(search)->size(), 0u);
    EXPECT_GE(OnlineSaveManager::failuresHandled, 1);
}

TEST_F(OnlineFailures, DownloadsLargerThanTheirKindAllowsAreRefused) {
    const std::string picture(2 * 1024 * 1024, 'p');  // twice what any 512 x 288 PNG can be
    const auto id = await(OnlineSaveManager::uploadFile("Sx--big.png", "image/png", std::nullopt, picture));
    ASSERT_TRUE(id);
    // The picture has 2 * 1024 * 1024 = 2097152 bytes, above the 1048576 allowed for "image/png".
    EXPECT_FALSE(await(OnlineSaveManager::downloadFileSync(*id, "image/png")));
    EXPECT_NE(OnlineSaveManager::lastFailure.find("response larger than 1048576 bytes"), std::string::npos)
        << OnlineSaveManager::lastFailure;
    // The same file passes as "text/plain": the limit follows the type given to the download, not
    // the one it was uploaded with.
    EXPECT_EQ(await(OnlineSaveManager::downloadFileSync(*id, "text/plain"))->size(), picture.size());
}

TEST_F(OnlineFailures, WithoutAStoreOperationsFailAtOnceWithOneClearLine) {
    std::vector<std::string> lines;
    GameConfigConstants::DEBUG_LOG_ENABLED = true;
    Utils::setLogSink([&](const std::string& line) { lines.push_back(line); });
    // The fixture's store keeps running, but after the reset the client gets a config with no
    // hosts or credentials in it.
    OnlineSaveManager::reset();
    OnlineSaveManager::configure(OnlineStoreConfig{});
    Task<SystemsOnline*> search = OnlineSaveManager::searchOnlineSystemsViaName("x");
    Task<std::optional<std::string>> upload = OnlineSaveManager::uploadFile("Sx--a.ssi", "text/plain", std::nullopt, "");
    EXPECT_TRUE(search.isReady() && upload.isReady());  // no frame needed, nothing sent
    EXPECT_EQ(search.result()->size(), 0u);
    EXPECT_FALSE(upload.result());
    std::vector<std::string> failures;
    // Other log lines may be written too, so only those that report an exception are counted.
    for (const std::string& line : lines) {
        if (line.find("UTILS: exception: ") != std::string::npos) failures.push_back(line);
    }
    ASSERT_EQ(failures.size(), 2u);  // one per operation
    EXPECT_NE(failures[0].find("no online store configured (API_HOST, CONTENT_HOST, CLIENT_ID, CLIENT_SECRET, "
                               "REFRESH_TOKEN missing from store.conf"),
              std::string::npos)
        << failures[0];
}

}  // namespace orbavel::testing
