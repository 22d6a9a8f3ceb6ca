// bench-libs: orbavel_systemfiles
// Writing and reading a system file of 5000 bodies (65 000 rows, about 2.5 MB): building the rows,
// replacing the file on disk (including its flush to the disk), and reading it back into a
// normalised system. "bodies/s" counts bodies of the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "common/TextFile.h"
#include "systemfiles/SystemFile.h"

namespace {
using orbavel::PlanetData;
using orbavel::SaveGameData;
using orbavel::SystemFile;

// Every benchmark here uses this count both to build its system and to count items, so the
// bodies/s figures stay comparable.
constexpr int BODIES = 5000;

// The fixed seed makes each call return the same n bodies, so all four benchmarks work on the same
// data. Adding, removing or reordering a draw changes every value after it, and with it the length
// of the file.
SaveGameData system(int n) {
    std::mt19937 random(42);
    std::uniform_real_distribution<float> position(-20000.0f, 20000.0f), speed(-50.0f, 50.0f), mass(10.0f, 100000.0f);
    SaveGameData data;
    for (int i = 0; i < n; ++i) {
        PlanetData planet;
        planet.Mass = mass(random);
        planet.TrailTime = 15.0f;
        // Cycles through eight ids: i = 0 gives PLANET_1, i = 7 gives PLANET_8 and i = 8 gives
        // PLANET_1 again.
        planet.MaterialId = "PLANET_" + std::to_string(1 + i % 8);
        planet.Location = {position(random), position(random), position(random)};
        planet.Speed = {speed(random), speed(random), speed(random)};
        planet.Scale = {460.517f, 460.517f, 460.517f};
        data.PlanetsData.push_back(planet);
    }
    data.CameraLocation = {1418.881f, -11440.01f, 481.3811f};
    data.CameraRotation = {-0.1307235f, -0.8123935f, -0.5320604f, 0.1995993f};
    return data;
}

// A folder of its own for the run, removed when the benchmark ends.
struct BenchFolder {
    // The random suffix keeps runs at the same time out of each other's folder. The member is
    // initialised before the constructor body creates the directory.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("orbavel-bench-systemfiles-" + std::to_string(std::random_device{}()));
    BenchFolder() { std::filesystem::create_directories(path); }
    ~BenchFolder() { std::filesystem::remove_all(path); }
};

void BM_BuildRows(benchmark::State& state) {
    const SaveGameData data = system(BODIES);
    // DoNotOptimize keeps the compiler from dropping the unused rows. Freeing them falls inside
    // the timed loop too.
    for (auto _ : state) benchmark::DoNotOptimize(SystemFile::getDataRows(data));
    state.SetItemsProcessed(state.iterations() * BODIES);
}

void BM_WriteFile(benchmark::State& state) {
    const SaveGameData data = system(BODIES);
    BenchFolder folder;
    const auto file = folder.path / "bench.ssi";
    // The same path is written each time, so every iteration after the first replaces an existing
    // file.
    for (auto _ : state) SystemFile::writeSaveGameData(data, file);
    state.SetItemsProcessed(state.iterations() * BODIES);
    // The size is read after the loop, once the file exists, and before the folder's destructor
    // removes it.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}

void BM_ParseRows(benchmark::State& state) {
    // Built once outside the loop, so only parsing is timed and no disk is touched.
    const auto rows = SystemFile::getDataRows(system(BODIES));
    for (auto _ : state) benchmark::DoNotOptimize(SystemFile::readSaveGameData(rows, "bench"));
    state.SetItemsProcessed(state.iterations() * BODIES);
}

void BM_ReadFile(benchmark::State& state) {
    BenchFolder folder;
    const auto file = folder.path / "bench.ssi";
    // Written before timing starts; the loop then reads this one file again and again, usually
    // from the system's file cache.
    SystemFile::writeSaveGameData(system(BODIES), file);
    for (auto _ : state) benchmark::DoNotOptimize(SystemFile::readSaveGameData(file, "bench"));
    state.SetItemsProcessed(state.iterations() * BODIES);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}

}  // namespace

BENCHMARK(BM_BuildRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
