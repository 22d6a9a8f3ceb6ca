// bench-libs: orbavel_store
// orbavel-store under load on loopback: listings (a name search of 100 files, `files(id,name)` as the
// game asks), comment lists, downloads of a 20 KB screenshot and comment writes (a like: one reply),
// each over keep-alive connections from 1 and 8 client threads, beside a trivial handler on the same
// HTTP server (keep-alive without a cap) in the same run, so the server's own cost is the anchor.
// Reports requests/s and per-request p50/p99 latency in microseconds, then each listing's rate as a
// share of the trivial handler's (target: at least 50 % on 1 and 8 connections). Each case runs for
// the benchmark's minimum time (0.2 s from `make bench`).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "store/HttpServer.h"
#include "store/StoreServer.h"

namespace {

using orbavel::store::StoreServer;
using orbavel::store::StoreSettings;

constexpr int SEEDED_SYSTEMS = 200;

// One store with seeded systems and one trivial server, shared by every case and removed at exit.
struct LoadTarget {
    std::filesystem::path dataDir;
    std::unique_ptr<StoreServer> store;
    orbavel::store::HttpServer trivial{orbavel::store::HttpLimits{}};
    std::thread trivialThread;
    int trivialPort = 0;
    std::string token;
    std::string pngId;
    std::string ssiId;
    std::string commentId;

    LoadTarget() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbavel-store-bench-XXXXXX").string();
        dataDir = mkdtemp(pattern.data());
        StoreSettings settings;
        settings.dataDir = dataDir;
        settings.requestsPerSecond = 1e9;  // measuring the store, not its limiter
        settings.requestBurst = 1e9;
        settings.accessLog = dataDir / "access.log";
        store = std::make_unique<StoreServer>(settings);
        store->start();

        // Set up as the store's own server is, so the difference is the store's work.
        trivial.route("GET", "/trivial", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"ok\": true}", "application/json");
        });
        trivialPort = trivial.bind("127.0.0.1", 0);
        trivialThread = std::thread([this] { trivial.serve(); });

        auto client = connect(store->port());
        const auto& c = store->credentials();
        token = nlohmann::json::parse(client
                                          ->Post("/oauth2/v4/token?client_id=" + c.clientId +
                                                     "&client_secret=" + c.clientSecret +
                                                     "&refresh_token=" + c.refreshToken + "&grant_type=refresh_token",
                                                 "", "application/x-www-form-urlencoded")
                                          ->body)["access_token"];
        const std::string screenshot(20 * 1024, 'p');
        for (int i = 0; i < SEEDED_SYSTEMS; ++i) {
            const std::string key = "Sdevice" + std::to_string(i % 20) + "--System " + std::to_string(i);
            ssiId = create(*client, key + ".ssi", "text/plain", "MASS=1\nENGINE=1\n");
            pngId = create(*client, key + ".png", "image/png", screenshot);
            commentId = nlohmann::json::parse(client
                                                  ->Post("/drive/v3/files/" + ssiId + "/comments?fields=id%2Ccontent",
                                                         auth(), "{\"content\": \"0\"}", "application/json")
                                                  ->body)["id"];
        }
    }

    ~LoadTarget() {
        trivial.stop();
        trivialThread.join();
        store.reset();
        std::filesystem::remove_all(dataDir);
    }

    httplib::Headers auth() const { return {{"Authorization", "Bearer " + token}}; }

    static std::unique_ptr<httplib::Client> connect(int port) {
        auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_tcp_nodelay(true);
        client->set_keep_alive(true);
        return client;
    }

    std::string create(httplib::Client& client, const std::string& name, const std::string& type,
                       const std::string& bytes) {
        const auto created = client.Post("/drive/v3/files?alt=json&fields=id", auth(),
                                         nlohmann::json{{"name", name}, {"mimeType", type}}.dump(), "application/json");
        const std::string id = nlohmann::json::parse(created->body)["id"];
        client.Patch("/upload/drive/v3/files/" + id + "?uploadType=media&fields=id", auth(), bytes, type.c_str());
        return id;
    }
};

LoadTarget& target() {
    static LoadTarget instance;
    return instance;
}

// Runs `request` once per iteration on this thread's own connection and reports rate and latency.
template <typename Request>
void measure(benchmark::State& state, int port, Request request) {
    auto client = LoadTarget::connect(port);
    std::vector<double> micros;
    micros.reserve(100000);
    std::int64_t failures = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto result = request(*client);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!result || result->status != 200) ++failures;
    }
    std::sort(micros.begin(), micros.end());
    const auto percentile = [&](double p) {
        return micros.empty() ? 0.0 : micros[static_cast<std::size_t>(p * static_cast<double>(micros.size() - 1))];
    };
    state.SetItemsProcessed(state.iterations());
    state.counters["p50_us"] = benchmark::Counter(percentile(0.50), benchmark::Counter::kAvgThreads);
    state.counters["p99_us"] = benchmark::Counter(percentile(0.99), benchmark::Counter::kAvgThreads);
    state.counters["failed"] = benchmark::Counter(static_cast<double>(failures));
}

void TrivialHandler(benchmark::State& state) {
    measure(state, target().trivialPort, [](httplib::Client& client) { return client.Get("/trivial"); });
}

void ListFiles(benchmark::State& state) {
    const std::string target_ =
        "/drive/v3/files?pageSize=100&q=" + httplib::detail::encode_query_param("name contains 'System'") +
        "&fields=" + httplib::detail::encode_query_param("incompleteSearch,nextPageToken,files(id,name)");
    measure(state, target().store->port(),
            [&](httplib::Client& client) { return client.Get(target_, target().auth()); });
}

void ListComments(benchmark::State& state) {
    const std::string target_ = "/drive/v3/files/" + target().ssiId + "/comments?pageSize=100&fields=" +
                                httplib::detail::encode_query_param("nextPageToken,comments(id,content,replies(id,content))");
    measure(state, target().store->port(),
            [&](httplib::Client& client) { return client.Get(target_, target().auth()); });
}

void DownloadScreenshot(benchmark::State& state) {
    const std::string target_ = "/drive/v3/files/" + target().pngId + "?alt=media";
    measure(state, target().store->port(),
            [&](httplib::Client& client) { return client.Get(target_, target().auth()); });
}

void WriteComment(benchmark::State& state) {
    const std::string target_ =
        "/drive/v3/files/" + target().ssiId + "/comments/" + target().commentId + "/replies?fields=id%2Ccontent";
    measure(state, target().store->port(), [&](httplib::Client& client) {
        return client.Post(target_, target().auth(), "{\"content\": \"Sbench--\"}", "application/json");
    });
}

// Keeps each case's requests/s so the listing shares can be printed after the table: with
// --benchmark_repetitions, the median of the repetitions.
class ShareReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const auto rate = run.counters.find("items_per_second");
            if (rate == run.counters.end()) continue;
            Rate& kept = rates[run.run_name.str()];
            if (median || !kept.median) kept = {rate->second.value, median};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printShares() const {
        for (const char* listing : {"ListFiles", "ListComments"}) {
            for (const char* threads : {"1", "8"}) {
                const std::string suffix = std::string("/real_time/threads:") + threads;
                const auto list = rates.find(listing + suffix);
                const auto trivial = rates.find("TrivialHandler" + suffix);
                if (list == rates.end() || trivial == rates.end() || trivial->second.perSecond <= 0) continue;
                std::printf("ratio %s / TrivialHandler, %s connection(s): %.2f (target >= 0.50)\n", listing, threads,
                            list->second.perSecond / trivial->second.perSecond);
            }
        }
    }

private:
    struct Rate {
        double perSecond = 0;
        bool median = false;
    };
    std::map<std::string, Rate> rates;
};

}  // namespace

BENCHMARK(TrivialHandler)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(ListFiles)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(ListComments)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(DownloadScreenshot)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(WriteComment)->Threads(1)->Threads(8)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printShares();
    benchmark::Shutdown();
    return 0;
}
