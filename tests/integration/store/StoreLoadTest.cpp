// The store program under a crowd on loopback: 64 players uploading, listing, commenting and liking
// at once beside 100 connections that send their heads slowly. Every request is answered, the p99
// latency is reported, and the store's peak memory stays bounded.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "integration/store/StoreFixture.h"
#include "integration/store/StoreProcess.h"

namespace orbavel::testing {

namespace {

// Runs the store as a separate process and loads it from 64 client threads while 100 further
// connections hold unfinished heads open. Each thread has its own client, takes a token and plays
// its rounds, feeding the ids from one reply into the next request, and keeps its timings to
// itself. They are merged under a mutex at the end, and the main thread reads them only after
// joining all players. The process must still be running when its peak memory is read.
constexpr int PLAYERS = 64;
constexpr int ROUNDS = 8;
constexpr int SLOW_CONNECTIONS = 100;
#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer pads every block and holds up to 256 MiB of freed ones back from reuse.
constexpr long SANITIZER_MEMORY_KB = 400 * 1024;
#else
constexpr long SANITIZER_MEMORY_KB = 0;
#endif
// 400 MiB in a plain build, 800 MiB with AddressSanitizer.
constexpr long PEAK_MEMORY_BOUND_KB = 400 * 1024 + SANITIZER_MEMORY_KB;

// Reads the peak resident size that Linux keeps per process. The label has 6 characters; stol then
// skips the blanks and stops before the unit. A missing file or line gives -1, which the check for
// a positive peak turns into a failure.
long peakMemoryKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

class StoreLoad : public OrbavelTest {};

TEST_F(StoreLoad, SixtyFourPlayersAndAHundredSlowPeersGetEveryAnswer) {
    const std::string dataDir = (tempDir() / "data").string();
    // Port 0 lets the system choose a free port, which is then asked for. The rate limits are set
    // far above the load, because a 429 would count as a failure.
    StoreProcess store({"--data", dataDir, "--listen", "127.0.0.1:0", "--rate-limit", "100000", "--rate-burst",
                        "100000", "--access-log", (tempDir() / "access.log").string()});
    const int port = store.listeningPort();
    ASSERT_NE(port, 0);
    const auto config = storeConfig(dataDir);

    // The vector keeps these connections open until the test ends. Their heads never get the
    // closing blank line.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < SLOW_CONNECTIONS; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port));
        slow.back()->send("GET /healthz HTTP/1.1\r\nHost: x\r\nX-Slow: ");
    }

    std::atomic<int> failures = 0;
    std::mutex mutex;
    std::vector<double> micros;
    std::vector<std::thread> players;
    for (int p = 0; p < PLAYERS; ++p) {
        // The player number is captured by value, since the loop changes p while the threads run.
        // Everything else is shared by reference.
        players.emplace_back([&, p] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            // Turns off Nagle's algorithm, so small requests are not held back and the latencies
            // show the store and not the socket.
            client.set_tcp_nodelay(true);
            client.set_read_timeout(30);
            std::vector<double> own;
            auto timed = [&](auto request) {
                const auto start = std::chrono::steady_clock::now();
                auto result = request();
                // Stops the clock before the body is parsed, so the JSON work of the client is not
                // measured. Failed requests are timed too.
                own.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
                if (!result || result->status != 200) ++failures;
                return result && result->status == 200 ? nlohmann::json::parse(result->body, nullptr, false)
                                                        : nlohmann::json();
            };
            const auto token = timed([&] {
                return client.Post(tokenRequestTarget(config), "", "application/x-www-form-urlencoded");
            }).value("access_token", "");
            const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
            // 100 KiB of one letter that depends on the player: player 27 gets 'b', as 27 % 26 is
            // 1.
            const std::string screenshot(100 * 1024, static_cast<char>('a' + p % 26));
            // Each round makes 6 timed requests. With the token request that is 1 + 8 * 6 = 49 per
            // player and 3136 in all.
            for (int round = 0; round < ROUNDS; ++round) {
                const std::string name = "Sp" + std::to_string(p) + "--System " + std::to_string(round) + ".ssi";
                const std::string id = timed([&] {
                    return client.Post("/drive/v3/files?alt=json&fields=id", auth,
                                       nlohmann::json{{"name", name}, {"mimeType", "text/plain"}}.dump(),
                                       "application/json");
                }).value("id", "");
                timed([&] {
                    // Odd rounds upload the screenshot and even ones a 7-byte text, so each player
                    // sends four of each.
                    return client.Patch("/upload/drive/v3/files/" + id + "?uploadType=media&fields=id", auth,
                                        round % 2 ? screenshot : "MASS=1\n", "text/plain");
                });
                timed([&] {
                    return client.Get("/drive/v3/files?pageSize=100&q=" +
                                          httplib::detail::encode_query_param("name contains 'System'") + "&fields=" +
                                          httplib::detail::encode_query_param("nextPageToken,files(id,name)"),
                                      auth);
                });
                const std::string comment = timed([&] {
                    return client.Post("/drive/v3/files/" + id + "/comments?fields=id", auth, "{\"content\": \"0\"}",
                                       "application/json");
                }).value("id", "");
                timed([&] {
                    return client.Post("/drive/v3/files/" + id + "/comments/" + comment + "/replies?fields=id", auth,
                                       "{\"content\": \"Sp" + std::to_string(p) + "--\"}", "application/json");
                });
                timed([&] {
                    return client.Get("/drive/v3/files/" + id + "/comments?pageSize=100&fields=" +
                                          httplib::detail::encode_query_param("comments(id,content,replies(content))"),
                                      auth);
                });
            }
            // The lock is taken once per player, after its last request, so waiting for it never
            // enters a measured time.
            std::lock_guard lock(mutex);
            micros.insert(micros.end(), own.begin(), own.end());
        });
    }
    for (std::thread& player : players) player.join();
    // The slow peers were held, not refused, the whole time.
    httplib::Client health("127.0.0.1", port);
    EXPECT_EQ(health.Get("/healthz")->status, 200);

    EXPECT_EQ(failures, 0);
    ASSERT_FALSE(micros.empty());
    std::sort(micros.begin(), micros.end());
    // Integer arithmetic keeps the index below the size for any list that is not empty: 3136
    // timings give index 3104.
    const double p99 = micros[micros.size() * 99 / 100];
    const long peak = peakMemoryKb(store.id());
    RecordProperty("requests", static_cast<int>(micros.size()));
    RecordProperty("p99_us", static_cast<int>(p99));
    RecordProperty("peak_memory_kb", static_cast<int>(peak));
    std::printf("store load: %zu requests, p50 %.0f us, p99 %.0f us, store peak memory %ld KiB\n", micros.size(),
                micros[micros.size() / 2], p99, peak);
    // Catches the -1 of a failed reading, which would otherwise pass the upper bound.
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, PEAK_MEMORY_BOUND_KB);
}

}  // namespace orbavel::testing
