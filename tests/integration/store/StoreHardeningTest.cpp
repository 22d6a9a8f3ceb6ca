// Hostile and careless peers: bytes that are not text, framing a proxy would read differently, slow
// or idle connections, crowds of large uploads, and a backup taken while writes go on.
#include <atomic>
#include <chrono>
#include <thread>

#include "integration/store/StoreFixture.h"
#include "store/FileStore.h"

namespace orbavel::testing {

namespace {
using Clock = std::chrono::steady_clock;
// Gives fractional seconds on the steady clock, so a change of the system time cannot disturb the
// deadline checks.
double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}
}  // namespace

// Most tests here write raw bytes to a socket, since an HTTP client library would correct or
// refuse such requests. Limits are read from settings, so a test changes them before it calls
// startStore.
class StoreHardening : public StoreFixture {
protected:
    // The default rest is the blank line that ends the head. A caller that passes its own headers
    // must end them with an empty line itself. The token is read at the time of the call, so
    // startStore has to come first.
    std::string authorized(const std::string& requestLine, const std::string& rest = "\r\n") {
        return requestLine + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token + "\r\n" + rest;
    }
    bool healthy() {
        const auto health = client->Get("/healthz");
        // The result is tested before it is dereferenced, because a failed connection yields a
        // result without a response.
        return health && health->status == 200;
    }
};

TEST_F(StoreHardening, BytesThatAreNotTextInPathsAndParametersGetApiErrors) {
    startStore();
    struct Row {
        std::string request;
        int status;
    };
    // The position of the bad byte decides the answer: q=%ff is no query and gets 400, while the
    // same byte inside a quoted name is a valid search and gets 200. The rows without a token
    // expect 404 or 400, not 401.
    const Row rows[] = {
        {"GET /%ff%fe%c0 HTTP/1.1\r\nHost: x\r\n\r\n", 404},  // no route, no token: the 404 names the path
        {"GET /drive/v3/files/%ff HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {authorized("GET /drive/v3/files?pageSize=%ff%fe"), 400},
        {authorized("GET /drive/v3/files?fields=%ff"), 400},
        {authorized("GET /drive/v3/files?pageToken=%ff"), 400},
        {authorized("GET /drive/v3/files?q=%ff"), 400},
        {authorized("GET /drive/v3/files?q=name%20%3D%20%27%ff%27"), 200},
        {authorized("POST /upload/drive/v3/files?uploadType=%ff", "Content-Length: 0\r\n\r\n"), 400},
        {"POST /oauth2/v4/token?grant_type=%ff%fe HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request.substr(0, 60));
        const std::string answer = sendRaw(row.request);
        ASSERT_EQ(statusOf(answer), row.status) << answer.substr(0, 300);
        // The body starts 4 characters after the start of the blank line. With exceptions off, a
        // body that is not JSON parses to a discarded value, which is_object reports as false.
        const auto body = nlohmann::json::parse(answer.substr(answer.find("\r\n\r\n") + 4), nullptr, false);
        EXPECT_TRUE(body.is_object()) << answer;
    }
    EXPECT_TRUE(healthy());
}

TEST_F(StoreHardening, FramingAProxyCouldReadDifferentlyIsRefusedAndEndsTheConnection) {
    startStore();
    const std::string smuggled = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string create = "POST /drive/v3/files?fields=id";
    // The body is 36 bytes: "{}" and a complete 34-byte request. A reader that trusts a length of
    // 2 would take the rest for a second request, one that trusts 36 would not.
    const std::string body = "{}" + smuggled;
    // The last two entries are wrapped in std::string because the elements of a braced list in a
    // range-for must all have one type.
    for (const std::string& framing :
         {"Content-Length: 2\r\nContent-Length: " + std::to_string(body.size()) + "\r\n",
          "Content-Length: " + std::to_string(body.size()) + "\r\nTransfer-Encoding: chunked\r\n",
          std::string("Transfer-Encoding: chunked\r\nContent-Length: 2\r\n"),
          std::string("Transfer-Encoding: identity\r\n")}) {
        SCOPED_TRACE(framing);
        RawConnection connection(server->port());
        connection.send(authorized(create, "Content-Type: application/json\r\n" + framing + "\r\n") + body);
        const std::string answer = connection.receive(5);
        EXPECT_GE(statusOf(answer), 400);
        EXPECT_LT(statusOf(answer), 600);
        // Nothing more: the smuggled request is never answered.
        EXPECT_EQ(connection.receive(2), "");
        EXPECT_TRUE(connection.closedByStore());
    }
    // The one file is the likes file that a new store starts with.
    EXPECT_EQ(json(get("/drive/v3/files?fields=files(id)"))["files"].size(), 1u);  // nothing was created
}

TEST_F(StoreHardening, UploadContentTypesMustBePlainHeaderValues) {
    startStore();
    const std::string id = uploadFile("Sx--typed.png", "image/png", "old");
    const std::string multipartBody = "--b\r\nContent-Type: application/json\r\n\r\n{\"name\": \"Sx--m.png\"}\r\n"
                                      "--b\r\nContent-Type: image/png\x01\xc3\xa9\r\n\r\nnew\r\n--b--";
    // The first two requests carry the bad byte in the request's own Content-Type, outside ASCII
    // and then DEL. The third has a clean request header and hides the bytes in the header of its
    // media part, so both places need the check.
    const std::string requests[] = {
        authorized("PATCH /upload/drive/v3/files/" + id + "?uploadType=media",
                   "Content-Type: image/\xc3\xa9png\r\nContent-Length: 3\r\n\r\nnew"),
        authorized("PATCH /upload/drive/v3/files/" + id + "?uploadType=media",
                   "Content-Type: image/png\x7f\r\nContent-Length: 3\r\n\r\nnew"),
        authorized("POST /upload/drive/v3/files?uploadType=multipart",
                   "Content-Type: multipart/related; boundary=b\r\nContent-Length: " +
                       std::to_string(multipartBody.size()) + "\r\n\r\n" + multipartBody),
    };
    for (const std::string& request : requests) {
        SCOPED_TRACE(request.substr(0, 70));
        EXPECT_EQ(statusOf(sendRaw(request)), 400);
    }
    // A refused upload must change neither the type nor the bytes. The count of 2 below is the
    // likes file and this one, so the multipart request created nothing.
    EXPECT_EQ(get("/drive/v3/files/" + id + "?alt=media")->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(get("/drive/v3/files/" + id + "?alt=media")->body, "old");
    EXPECT_EQ(json(get("/drive/v3/files?fields=files(id)"))["files"].size(), 2u);
}

TEST_F(StoreHardening, SlowHeadsSlowBodiesAndIdleConnectionsAreCutAtTheirDeadlines) {
    settings.http.headerTimeout = std::chrono::milliseconds(300);
    settings.http.bodyTimeout = std::chrono::milliseconds(300);
    settings.http.idleTimeout = std::chrono::milliseconds(200);
    startStore();

    // One header byte every 50 ms would keep a per-read timeout waiting for ever.
    RawConnection trickle(server->port());
    const auto began = Clock::now();
    trickle.send("GET /healthz HTTP/1.1\r\nX: ");
    std::string answer;
    // The 5 second limit ends the loop even if the store never closes the connection, so the test
    // fails instead of hanging.
    while (!trickle.closedByStore() && secondsSince(began) < 5) {
        trickle.send("a");
        answer += trickle.receive(0.05);
    }
    EXPECT_TRUE(trickle.closedByStore());
    // The header deadline is 300 ms for the whole head; the rest of the 2 seconds is slack for a
    // busy machine.
    EXPECT_LT(secondsSince(began), 2.0);
    EXPECT_EQ(statusOf(answer), 408);

    RawConnection stalledBody(server->port());
    // The head is complete and promises 100 bytes, but only 4 follow. This peer is cut off without
    // any answer, unlike the slow head above, which gets a 408.
    stalledBody.send(authorized("POST /drive/v3/files?fields=id", "Content-Length: 100\r\n\r\n{\"na"));
    EXPECT_EQ(stalledBody.receive(3), "");
    EXPECT_TRUE(stalledBody.closedByStore());

    RawConnection idle(server->port());
    idle.send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(statusOf(idle.receive(3)), 200);
    const auto idleSince = Clock::now();
    // The received data is ignored; the call only waits for the close. It has to return before its
    // own 3 seconds are over, or the 2 second bound below fails.
    idle.receive(3);
    EXPECT_TRUE(idle.closedByStore());
    EXPECT_LT(secondsSince(idleSince), 2.0);
    EXPECT_TRUE(healthy());
}

TEST_F(StoreHardening, AHundredSlowConnectionsDoNotStopAHealthCheck) {
    startStore();
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 100; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server->port()));
        // Odd connections send a head without its closing blank line, even ones send nothing, so
        // 50 of each kind are held.
        slow.back()->send(i % 2 ? "GET /healthz HTTP/1.1\r\nHost: x\r\n" : "");
    }
    // Every slow one is being held by the store before the check is made.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto began = Clock::now();
    EXPECT_TRUE(healthy());
    EXPECT_EQ(get("/drive/v3/files?fields=files(id)")->status, 200);
    EXPECT_LT(secondsSince(began), 2.0);
}

TEST_F(StoreHardening, ConnectionsFromOneAddressAreCapped) {
    settings.http.maxConnectionsPerAddress = 3;
    startStore();
    // The store counts a connection until its thread has seen it close, which takes a moment on a
    // busy machine: the fixture's own kept-alive one first, then the three held ones.
    const auto waitForOpen = [&](int count) {
        // Polls for at most 5 seconds, 500 times 10 ms, and then checks once more so that a
        // timeout is reported with the actual count.
        for (int attempt = 0; attempt < 500 && server->openConnections() != count; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(server->openConnections(), count);
    };
    // The fixture's kept-alive connection comes from the same address and would use one of the
    // three places.
    client.reset();
    waitForOpen(0);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<RawConnection>(server->port()));
    waitForOpen(3);
    RawConnection refused(server->port());
    // Nothing is sent on the fourth connection: the 503 comes on connecting, before any request.
    const std::string busy = refused.receive(3);
    EXPECT_EQ(statusOf(busy), 503);
    EXPECT_NE(busy.find("Retry-After: 1"), std::string::npos);
    // Destroying one held connection frees a place, which the loop below waits up to about a
    // second for.
    held.pop_back();
    // The store notices the closed one within moments.
    int status = 0;
    for (int attempt = 0; attempt < 50 && status != 200; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        status = statusOf(sendRaw("GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    }
    EXPECT_EQ(status, 200);
}

TEST_F(StoreHardening, LargeUploadsBeyondTheCapWaitWith503AndRetryAfter) {
    // Bodies of 200 KiB count as large here and only one may be in progress. Both values must be
    // set before the store starts.
    settings.http.largeBodyBytes = 64 * 1024;
    settings.http.maxLargeBodies = 1;
    startStore();
    const std::string id = uploadFile("Sx--big.png", "image/png", "");
    const std::string big(200 * 1024, 'b');
    const std::string head = authorized("PATCH /upload/drive/v3/files/" + id + "?uploadType=media&fields=size",
                                        "Content-Type: image/png\r\nContent-Length: " + std::to_string(big.size()) +
                                            "\r\n\r\n");
    RawConnection first(server->port());
    first.send(head + big.substr(0, 1000));  // holds the one large slot while it sends
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    // Only 1000 bytes of the first body have been sent, far below 64 KiB, so the slot must be
    // taken by the announced Content-Length and not by the bytes received.
    const std::string refused = sendRaw(head + big);
    EXPECT_EQ(statusOf(refused), 503);
    EXPECT_NE(refused.find("Retry-After: "), std::string::npos);
    // A small body needs no slot and passes while the large one is still held.
    EXPECT_EQ(patchMedia("/upload/drive/v3/files/" + id + "?uploadType=media&fields=id", "small")->status, 200);

    first.send(big.substr(1000));
    EXPECT_EQ(statusOf(first.receive(10)), 200);
    EXPECT_EQ(statusOf(sendRaw(head + big)), 200);  // the slot is free again
    EXPECT_EQ(get("/drive/v3/files/" + id + "?alt=media")->body, big);
}

TEST_F(StoreHardening, ABackupCompletesWhileWritesGoOn) {
    startStore();
    {
        // Several slices' worth of pages, so a copy made in slices would see writes between them.
        store::PooledConnection connection = server->database().connect();
        store::Transaction transaction(*connection);
        // Adds four files of 1 MiB each in one transaction, directly through the database and not
        // over HTTP.
        for (int i = 0; i < 4; ++i) store::FileStore::create(*connection, "Sx--" + std::to_string(i), "x", std::string(1 << 20, 'x'));
        transaction.commit();
    }
    std::atomic<bool> backupDone = false;
    std::atomic<int> writes = 0;
    const auto began = Clock::now();
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&] {
            store::PooledConnection connection = server->database().connect();
            // Writers stop when the backup is done, or after 10 seconds so that the joins below
            // always end.
            while (!backupDone && secondsSince(began) < 10) {
                store::Transaction transaction(*connection);
                const std::string line = std::to_string(writes) + "\n";
                store::FileStore::update(*connection, credentials().likesFileId, {std::nullopt, std::nullopt, line});
                transaction.commit();
                ++writes;
            }
        });
    }
    const std::filesystem::path copy = tempDir() / "backup.sqlite3";
    // Opens a second Database on the same file, apart from the server's own, while the writers
    // keep committing.
    store::Database(settings.databaseFile()).backupTo(copy);
    backupDone = true;
    // Taken before the joins, so the time the writers need to finish is not counted.
    const double took = secondsSince(began);
    for (std::thread& writer : writers) writer.join();
    // The bound lies below the writers' 10 seconds: a backup that could finish only after they
    // gave up would fail here.
    EXPECT_LT(took, 8.0);
    // Without a single committed write the test would prove nothing about writes going on.
    EXPECT_GT(writes, 0);

    store::Database restored(copy);
    store::PooledConnection connection = restored.connect();
    store::Statement check = connection->prepare("PRAGMA integrity_check");
    // SQLite answers integrity_check with a single row "ok" when it finds no damage.
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok");
    int files = 0;
    store::FileStore::listPage(*connection, nullptr, 0, 100, [&](const store::FileView&) { ++files; });
    // The four files created above and the likes file.
    EXPECT_EQ(files, 5);
}

}  // namespace orbavel::testing
