// The orbavel-store program as operators run it: announces its address, prints the game's settings,
// backs up online, and on SIGTERM finishes what is in flight before it exits.
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "integration/store/StoreProcess.h"
#include "store/Credentials.h"
#include "store/FileStore.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

class StoreProgram : public OrbavelTest {
protected:
    std::string dataDir() { return (tempDir() / "data").string(); }
};

TEST_F(StoreProgram, AnnouncesItsPortPrintsTheGameSettingsAndStopsOnSigterm) {
    StoreProcess store({"--data", dataDir(), "--listen", "127.0.0.1:0", "--access-log", (tempDir() / "log").string()});
    const std::string announced = store.readLine();
    std::smatch match;
    ASSERT_TRUE(std::regex_search(announced, match, std::regex(R"(listening on (http://127\.0\.0\.1:([0-9]+)))")))
        << announced;
    const std::string origin = match[1];
    const int port = std::stoi(match[2]);

    StoreProcess print({"--data", dataDir(), "--print-config"});
    const auto config = parseConfig(print.readAll());
    EXPECT_EQ(print.wait(), 0);
    EXPECT_EQ(config.at("API_HOST"), origin);
    EXPECT_EQ(config.at("CONTENT_HOST"), origin);
    EXPECT_EQ(config.at("CLIENT_ID").size(), 72u);
    EXPECT_EQ(config.at("CLIENT_SECRET").size(), 24u);
    EXPECT_EQ(config.at("REFRESH_TOKEN").size(), 45u);
    EXPECT_EQ(config.at("SYSTEM_LIKES_FILE_ID").size(), 33u);
    EXPECT_EQ(config.size(), 6u);

    // A slow upload is in flight when SIGTERM arrives; it still completes and is kept.
    httplib::Client client("127.0.0.1", port);
    client.set_tcp_nodelay(true);
    const auto tokenAnswer = client.Post(tokenRequestTarget(config), "", "application/x-www-form-urlencoded");
    ASSERT_EQ(tokenAnswer->status, 200);
    const std::string token = nlohmann::json::parse(tokenAnswer->body)["access_token"];
    const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
    const auto created = client.Post("/drive/v3/files?alt=json&fields=id", auth,
                                     R"({"name": "Sx--slow.ssi", "mimeType": "text/plain"})", "application/json");
    const std::string id = nlohmann::json::parse(created->body)["id"];

    std::atomic<bool> halfSent = false;
    const std::string half(4096, 'x');
    std::thread terminator([&] {
        while (!halfSent) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Give the store time to pick the request up: one that has not reached it yet when the
        // listening socket closes is not in flight, and may be refused.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        store.terminate();
    });
    const auto upload = client.Patch(
        "/upload/drive/v3/files/" + id + "?uploadType=media&fields=id", auth, half.size() * 2,
        [&](size_t offset, size_t, httplib::DataSink& sink) {
            sink.write(half.data(), half.size());
            if (offset == 0) {
                halfSent = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
            }
            return true;
        },
        "text/plain");
    terminator.join();
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->status, 200);
    EXPECT_EQ(store.wait(), 0);

    store::Database db(std::filesystem::path(dataDir()) / "store.sqlite3");
    store::PooledConnection connection = db.connect();
    EXPECT_EQ(store::FileStore::content(*connection, id), half + half);
    // No secret reached the access log.
    std::ifstream logFile(tempDir() / "log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("/upload/drive/v3/files/"), std::string::npos);
    for (const char* key : {"CLIENT_SECRET", "REFRESH_TOKEN"}) EXPECT_EQ(log.find(config.at(key)), std::string::npos);
    EXPECT_EQ(log.find(token), std::string::npos);
}

TEST_F(StoreProgram, BacksUpALiveDatabaseIntoAFileThatOpensAsAStore) {
    StoreProcess store({"--data", dataDir(), "--listen", "127.0.0.1:0"});
    ASSERT_NE(store.readLine().find("listening on"), std::string::npos);
    const std::filesystem::path backup = tempDir() / "backup.sqlite3";
    StoreProcess backupRun({"--data", dataDir(), "--backup", backup.string()});
    backupRun.readAll();
    EXPECT_EQ(backupRun.wait(), 0);
    store.terminate();
    EXPECT_EQ(store.wait(), 0);

    std::filesystem::create_directories(tempDir() / "restored");
    std::filesystem::copy_file(backup, tempDir() / "restored" / "store.sqlite3");
    StoreProcess original({"--data", dataDir(), "--print-config"});
    StoreProcess restored({"--data", (tempDir() / "restored").string(), "--print-config"});
    EXPECT_EQ(restored.readAll(), original.readAll());
}

TEST_F(StoreProgram, RefusesBadCommandLinesWithUsage) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--listen", "127.0.0.1:0"},
                                                      {"--data", dataDir(), "--listen", "nowhere"},
                                                      {"--data", dataDir(), "--listen", "127.0.0.1:70000"},
                                                      {"--data", dataDir(), "--tls-cert", "c.pem"},
                                                      {"--data", dataDir(), "--rate-limit", "fast"},
                                                      // Expiry in milliseconds would overflow.
                                                      {"--data", dataDir(), "--print-config", "--token-lifetime",
                                                       "9223372036854775"},
                                                      {"--data", dataDir(), "--unknown"}}) {
        SCOPED_TRACE(arguments.back());
        StoreProcess run(arguments);
        EXPECT_EQ(run.wait(), 2);
    }
    StoreProcess neverListened({"--data", dataDir(), "--print-config"});
    EXPECT_EQ(neverListened.readAll(), "");
    EXPECT_EQ(neverListened.wait(), 1);
}

}  // namespace orbavel::testing
