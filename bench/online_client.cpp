// bench-libs: orbavel_online orbavel_store
// The game's store client against orbavel-store on loopback: for each operation the screens use,
// the requests it sends (counter "requests"), how often the loop polled ("frames": the loop wakes
// on every bit of network news, so this overstates the frames of a game), and the wall time with
// the loop polling as fast as the network answers (the benchmark's own time). BM_LikeAtSixtyFrames
// paces the loop as the game does, 1/60 s a frame, so its frames are what a player waits.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>

#include "common/StorageFileName.h"
#include "common/TextFile.h"
#include "engine/DataFolder.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "net/HttpClient.h"
#include "online/OnlineSaveManager.h"
#include "store/Credentials.h"
#include "store/StoreServer.h"

namespace {

using namespace orbavel;

// Counts requests on their way to the real client. The count goes up before the request is handed
// on, so a request that later fails is counted too. Benchmarks read sent before and after an
// operation and report the difference.
struct CountingTransport : net::HttpTransport {
    // Held as the concrete client because run() also calls its waitForActivity.
    std::shared_ptr<net::HttpClient> real = std::make_shared<net::HttpClient>();
    long sent = 0;
    AsyncOperation<net::HttpResponse> send(net::HttpRequest request) override {
        ++sent;
        return real->send(std::move(request));
    }
};

// The identifier is built from number at each call, so raising number between operations is enough
// to act as another player: 7 gives "player7".
struct NumberedPlayer : DeviceIdentity {
    long number = 0;
    std::string deviceIdentifier() override { return "player" + std::to_string(number); }
};

// One store and one client for the whole run, removed at exit.
struct Loopback {
    std::filesystem::path folder;
    std::unique_ptr<store::StoreServer> server;
    std::shared_ptr<CountingTransport> transport = std::make_shared<CountingTransport>();
    std::shared_ptr<NumberedPlayer> player = std::make_shared<NumberedPlayer>();

    Loopback() {
        // mkdtemp fills in the six X's in place, so it needs a string it may write to.
        std::string pattern = (std::filesystem::temp_directory_path() / "orbavel-online-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        store::StoreSettings settings;
        settings.dataDir = folder / "store";
        settings.accessLog = folder / "access.log";
        // Set far above what one client can send, so that a request limit does not shape the
        // timings.
        settings.requestsPerSecond = 1e9;
        settings.requestBurst = 1e9;
        std::filesystem::create_directories(settings.dataDir);
        server = std::make_unique<store::StoreServer>(settings);
        server->start();
        DataFolder::setPathForTests(folder);
        // The fixture keeps its own pointer to the same object, which is how benchmarks change the
        // player after it is installed.
        Platform::install(std::shared_ptr<DeviceIdentity>(player));
        OnlineSaveManager::configure(
            OnlineStoreConfig::parse(store::configText(server->credentials(), server->origin()), folder));
        OnlineSaveManager::setTransport(transport);
        // The sizes match those in BM_UploadNewSystem, so both upload benchmarks work on the same
        // amount of save data.
        TextFile::replaceWithContent(folder / "Bench.ssi", std::string(2000, 'x'));
        TextFile::replaceWithContent(folder / "Bench.png", std::string(60000, 'p'));
    }
    // Order matters: the client lets go first, while transport and server still exist, and the
    // folder goes last because the server's data and access log are in it.
    ~Loopback() {
        OnlineSaveManager::reset();
        transport.reset();
        server.reset();
        std::filesystem::remove_all(folder);
    }

    // Runs one operation to its end and returns its result. The count is taken before start(),
    // which may send at once. Because this returns only when the task is ready, callers may
    // capture their locals by reference. Both counters are overwritten at each call, so a
    // benchmark reports its last operation, not a sum or a mean.
    template <class Start> auto run(benchmark::State& state, Start&& start) {
        const long before = transport->sent;
        long frames = 0;
        auto task = start();
        while (!task.isReady()) {
            transport->real->waitForActivity(20);
            // Each frame advances the game by 1/60 s however little real time has passed.
            World::runFrame(1.0f / 60.0f);
            ++frames;
        }
        state.counters["requests"] = static_cast<double>(transport->sent - before);
        state.counters["frames"] = static_cast<double>(frames);
        return task.result();
    }
};

// Built on first use, which every benchmark here reaches before its timed loop, so starting the
// server is not measured.
Loopback& loopback() {
    static Loopback shared;
    return shared;
}

// Uploads "Bench" only if the client does not know it yet. The key holds the owner's identifier,
// so the upload must run as player 0 to be found as "Splayer0--Bench". With number at 57, it
// becomes 0 for the upload and 57 again afterwards. The counters this sets are replaced by the
// caller's timed runs.
std::shared_ptr<GravitySystemInfo> benchSystem(benchmark::State& state) {
    Loopback& l = loopback();
    if (!OnlineSaveManager::getGravitySystemInfo("Splayer0--Bench")) {
        const long player = std::exchange(l.player->number, 0);  // player 0 owns it; likers keep counting
        l.run(state, [] { return OnlineSaveManager::uploadSaveGame("Bench"); });
        l.player->number = player;
    }
    return OnlineSaveManager::getGravitySystemInfo("Splayer0--Bench");
}

void BM_UploadNewSystem(benchmark::State& state) {
    Loopback& l = loopback();
    long n = 0;
    for (auto _ : state) {
        // The save's files are written with the clock stopped, leaving only the upload in the
        // time.
        state.PauseTiming();
        const std::string name = "New " + std::to_string(n++);
        TextFile::replaceWithContent(l.folder / (name + ".ssi"), std::string(2000, 'x'));
        TextFile::replaceWithContent(l.folder / (name + ".png"), std::string(60000, 'p'));
        state.ResumeTiming();
        l.run(state, [&] { return OnlineSaveManager::uploadSaveGame(name); });
    }
}

void BM_UploadAgain(benchmark::State& state) {
    benchSystem(state);
    for (auto _ : state) loopback().run(state, [] { return OnlineSaveManager::uploadSaveGame("Bench"); });
}

void BM_SearchByName(benchmark::State& state) {
    benchSystem(state);
    for (auto _ : state) loopback().run(state, [] { return OnlineSaveManager::searchOnlineSystemsViaName("Bench"); });
}

// The store is shared by the whole run, so systems uploaded by earlier benchmarks may be drawn as
// well as "Bench".
void BM_RandomSystem(benchmark::State& state) {
    benchSystem(state);
    for (auto _ : state) loopback().run(state, [] { return OnlineSaveManager::searchOnlineSystemsRandomly(); });
}

void BM_DownloadSystem(benchmark::State& state) {
    const auto system = benchSystem(state);
    for (auto _ : state) {
        loopback().run(state, [&] { return OnlineSaveManager::downloadFileSync(*system->systemFileId, "text/plain"); });
    }
}

void BM_CountView(benchmark::State& state) {
    const auto system = benchSystem(state);
    for (auto _ : state) {
        loopback().run(state, [&] { return OnlineSaveManager::incrementViews(system->systemFileId, system->viewsCommentId); });
    }
}

// A new player's like each time: reply, likes-file read, conditional rewrite.
void BM_Like(benchmark::State& state) {
    const auto system = benchSystem(state);
    Loopback& l = loopback();
    for (auto _ : state) {
        // Raised before the like, so the owner, player 0, is never the one liking. The number
        // lives in the shared fixture and carries on when the benchmark function is called again,
        // so no player likes twice.
        ++l.player->number;
        l.run(state, [&] { return OnlineSaveManager::incrementLikes(system->systemFileId, system->viewsCommentId); });
    }
}

// Does not use run(), whose loop wakes on network activity: here an answer waits for the next
// frame, as in a game.
void BM_LikeAtSixtyFrames(benchmark::State& state) {
    const auto system = benchSystem(state);
    Loopback& l = loopback();
    for (auto _ : state) {
        ++l.player->number;
        const long before = l.transport->sent;
        long frames = 0;
        auto next = std::chrono::steady_clock::now();
        Task<> like = OnlineSaveManager::incrementLikes(system->systemFileId, system->viewsCommentId);
        while (!like.isReady()) {
            // The deadline moves on from the last deadline, not from now, so delays do not add up.
            // If the frame due at 16.7 ms ends at 36.7 ms, the one due at 33.3 ms runs at once and
            // the next is still due at 50 ms.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
            World::runFrame(1.0f / 60.0f);
            ++frames;
        }
        state.counters["requests"] = static_cast<double>(l.transport->sent - before);
        state.counters["frames"] = static_cast<double>(frames);
    }
}

void BM_Leaderboard(benchmark::State& state) {
    benchSystem(state);
    for (auto _ : state) loopback().run(state, [] { return OnlineSaveManager::getLeaderboard(); });
}

// Benchmarks run in this order by default, so the uploads come before the likes move the player
// number away from 0.
BENCHMARK(BM_UploadNewSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadSystem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Like)->Unit(benchmark::kMillisecond);
// The count is fixed because the loop mostly sleeps: the library sizes runs by CPU time by default
// and would pick far too many iterations.
BENCHMARK(BM_LikeAtSixtyFrames)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Leaderboard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
