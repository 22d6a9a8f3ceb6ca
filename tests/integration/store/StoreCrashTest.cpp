// The store program killed with SIGKILL at random moments while players upload, comment and rewrite
// the likes file, and started again on the same data folder each time: every write it acknowledged
// is there with its exact content, and the database passes SQLite's integrity check.
#include <httplib.h>
#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <thread>

#include "integration/store/StoreProcess.h"
#include "store/CommentStore.h"
#include "store/FileStore.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

namespace {

// A few kills keep the suite quick; ORBAVEL_STORE_KILLS asks for a longer soak.
int kills() {
    const char* asked = std::getenv("ORBAVEL_STORE_KILLS");
    return asked ? std::max(1, std::atoi(asked)) : 6;
}
constexpr int UPLOADERS = 2;
constexpr int COMMENTERS = 2;

// What one writer learnt from one request: the store's answer (2xx acknowledges it), or nothing when
// the connection broke first, which leaves the write unknown.
struct Outcome {
    int status = 0;
    nlohmann::json body;
};

// Requests to whichever store runs now; while none does, they fail at once and the writer goes on
// with its next write.
class Writer {
public:
    Writer(const std::atomic<int>& port, const std::atomic<bool>& stop, std::string token)
        : port(port), stop(stop), auth{{"Authorization", "Bearer " + std::move(token)}} {}

    template <typename Request>
    std::optional<Outcome> send(Request request) {
        if (!client || clientPort != port) {
            clientPort = port;
            client = std::make_unique<httplib::Client>("127.0.0.1", clientPort);
            client->set_tcp_nodelay(true);
            client->set_connection_timeout(1);
            client->set_read_timeout(10);
        }
        const httplib::Result result = request(*client, auth);
        if (!result) {
            // Refused connections only say that no store runs at the moment.
            if (result.error() != httplib::Error::Connection) ++cutOff;
            client.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return std::nullopt;
        }
        if (result->status < 200 || result->status > 299) ++refused;
        return Outcome{result->status, nlohmann::json::parse(result->body, nullptr, false)};
    }
    bool running() const { return !stop; }

    int cutOff = 0;   // requests a kill ended before their answer came
    int refused = 0;  // answers other than 2xx: the store forgot or broke something
    std::mt19937 random;

private:
    const std::atomic<int>& port;
    const std::atomic<bool>& stop;
    httplib::Headers auth;
    int clientPort = 0;
    std::unique_ptr<httplib::Client> client;
};

// Text of a varying length up to a few hundred KiB, so that kills land inside big writes as well.
std::string content(std::mt19937& random, const std::string& tag) {
    const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 300 * 1024)(random);
    std::string text = tag + "\n";
    text.reserve(text.size() + size);
    for (std::size_t i = 0; i < size; ++i) text.push_back(static_cast<char>('a' + random() % 26));
    return text;
}

std::string multipartUpload(const std::string& name, const std::string& bytes) {
    return "--frontier\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n" +
           nlohmann::json{{"name", name}, {"mimeType", "text/plain"}}.dump() +
           "\r\n--frontier\r\nContent-Type: text/plain\r\n\r\n" + bytes + "\r\n--frontier--";
}

struct Upload {
    std::string id;
    std::string name;
    std::string bytes;
};
struct Comment {
    std::string id;
    std::string content;
};

std::string integrityCheck(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    std::string verdict;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* into, int, char** values, char**) {
                *static_cast<std::string*>(into) += values[0] ? values[0] : "NULL";
                return 0;
            },
            &verdict, nullptr);
    }
    sqlite3_close(db);
    return verdict;
}

}  // namespace

class StoreKilledMidWrite : public OrbavelTest {
protected:
    std::string dataDir() { return (tempDir() / "data").string(); }
    std::unique_ptr<StoreProcess> start() {
        auto store = std::make_unique<StoreProcess>(std::vector<std::string>{
            "--data", dataDir(), "--listen", "127.0.0.1:0", "--rate-limit", "100000", "--rate-burst", "100000",
            "--access-log", (tempDir() / "access.log").string()});
        port = store->listeningPort();
        return store;
    }
    std::atomic<int> port = 0;
};

TEST_F(StoreKilledMidWrite, KeepsEveryAcknowledgedWriteAndAnIntactDatabase) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    auto store = start();
    ASSERT_NE(port, 0);
    const auto config = storeConfig(dataDir());
    httplib::Client setup("127.0.0.1", port);
    const auto tokenAnswer = setup.Post(tokenRequestTarget(config), "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(tokenAnswer && tokenAnswer->status == 200);
    const std::string token = nlohmann::json::parse(tokenAnswer->body)["access_token"];
    const auto commented = setup.Post("/drive/v3/files?fields=id", {{"Authorization", "Bearer " + token}},
                                      R"({"name": "Sa--Rings.ssi", "mimeType": "text/plain"})", "application/json");
    ASSERT_TRUE(commented && commented->status == 200);
    const std::string commentedId = nlohmann::json::parse(commented->body)["id"];
    const std::string likesId = config.at("SYSTEM_LIKES_FILE_ID");

    std::atomic<bool> stop = false;
    std::vector<std::unique_ptr<Writer>> writers;
    std::vector<std::vector<Upload>> uploads(UPLOADERS);
    std::vector<std::vector<Comment>> comments(COMMENTERS);
    // The likes file's one writer: the last content it acknowledged, and any it sent since without an
    // answer (each of those may or may not have been written).
    std::string likesAcknowledged = "\n";
    std::vector<std::string> likesSince;
    std::vector<std::thread> threads;
    const auto spawn = [&](auto work) {
        writers.push_back(std::make_unique<Writer>(port, stop, token));
        Writer& writer = *writers.back();
        writer.random.seed(random());
        threads.emplace_back([work, &writer] { work(writer); });
    };
    for (int u = 0; u < UPLOADERS; ++u) {
        spawn([&, u](Writer& writer) {
            for (int n = 0; writer.running(); ++n) {
                const std::string name = "Su" + std::to_string(u) + "--System " + std::to_string(n) + ".ssi";
                const std::string bytes = content(writer.random, name);
                const auto answer = writer.send([&](httplib::Client& client, const httplib::Headers& auth) {
                    return client.Post("/upload/drive/v3/files?uploadType=multipart&fields=id", auth,
                                       multipartUpload(name, bytes), "multipart/related; boundary=frontier");
                });
                if (answer && answer->status == 200) uploads[u].push_back({answer->body["id"], name, bytes});
            }
        });
    }
    for (int c = 0; c < COMMENTERS; ++c) {
        spawn([&, c](Writer& writer) {
            for (int n = 0; writer.running(); ++n) {
                const std::string text = std::to_string(c) + "-" + std::to_string(n);
                const auto answer = writer.send([&](httplib::Client& client, const httplib::Headers& auth) {
                    return client.Post("/drive/v3/files/" + commentedId + "/comments?fields=id,content", auth,
                                       nlohmann::json{{"content", text}}.dump(), "application/json");
                });
                if (answer && answer->status == 200) comments[c].push_back({answer->body["id"], text});
            }
        });
    }
    spawn([&](Writer& writer) {
        for (int n = 0; writer.running(); ++n) {
            const std::string rows = "Sa--Rings=" + std::to_string(n) + "\n" + content(writer.random, "Sb--Halo=1");
            likesSince.push_back(rows);
            const auto answer = writer.send([&](httplib::Client& client, const httplib::Headers& auth) {
                return client.Patch("/upload/drive/v3/files/" + likesId + "?uploadType=media&fields=id", auth, rows,
                                    "text/plain");
            });
            if (answer && answer->status == 200) {
                likesAcknowledged = rows;
                likesSince.clear();
            }
        }
    });

    const int killCount = kills();
    for (int kill = 0; kill < killCount; ++kill) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(150, 450)(random)));
        ::kill(store->id(), SIGKILL);
        EXPECT_EQ(store->wait(), -1);
        store = start();
        if (port == 0) {
            ADD_FAILURE() << "no restart after kill " << kill;  // the writers still have to be stopped
            break;
        }
    }
    // The last store serves a while, so writers that were refused by the kills write once more.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stop = true;
    for (std::thread& thread : threads) thread.join();
    ::kill(store->id(), SIGKILL);
    store->wait();

    int cutOff = 0;
    for (const auto& writer : writers) {
        EXPECT_EQ(writer->refused, 0);
        cutOff += writer->cutOff;
    }
    // The kills ended requests in flight, so this run proved something.
    EXPECT_GT(cutOff, 0);

    const std::filesystem::path database = std::filesystem::path(dataDir()) / "store.sqlite3";
    EXPECT_EQ(integrityCheck(database), "ok");
    store::Database db(database);
    store::PooledConnection connection = db.connect();
    std::size_t acknowledged = 0;
    for (const auto& own : uploads) {
        for (const Upload& upload : own) {
            const auto file = store::FileStore::find(*connection, upload.id);
            ASSERT_TRUE(file) << upload.name << " lost";
            EXPECT_EQ(file->name, upload.name);
            EXPECT_TRUE(store::FileStore::content(*connection, upload.id) == upload.bytes) << upload.name;
        }
        acknowledged += own.size();
    }
    const std::int64_t commentedSeq = store::FileStore::find(*connection, commentedId)->seq;
    for (const auto& own : comments) {
        for (const Comment& comment : own) {
            const auto found = store::CommentStore::find(*connection, commentedSeq, comment.id);
            ASSERT_TRUE(found) << comment.content << " lost";
            EXPECT_EQ(found->content, comment.content);
        }
        acknowledged += own.size();
    }
    const std::string likes = store::FileStore::content(*connection, likesId).value_or("");
    EXPECT_TRUE(likes == likesAcknowledged || std::find(likesSince.begin(), likesSince.end(), likes) != likesSince.end())
        << "the likes file holds neither its last acknowledged content nor one sent after it";
    std::printf("store kills: %d kills, %zu acknowledged writes kept, %d requests cut off\n", killCount, acknowledged,
                cutOff);
    EXPECT_GT(acknowledged, 0u);
}

}  // namespace orbavel::testing
