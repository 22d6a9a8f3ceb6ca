// bench-libs: orbavel_profile
// Loading and saving a profile whose stored system holds 3000 bodies: decoding with the merge of
// this version's defaults, encoding, and the whole save through a temporary file and a rename.
// Anchors, measured on the same file and machine with the .NET serializer the profile format comes
// from (Mono's BinaryFormatter): deserialising took 45-48 ms; serialising about 40 ms (the earlier
// encoder here ran at 5.7-6.0x it, and 4 ms was set as ten times it). The ratio lines compare with
// the lower figures.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "RatioReporter.h"
#include "engine/DataFolder.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/ProfileCodec.h"

namespace {
using orbavel::ModuleGameDataManager;

orbavel::GameData profileWithBodies(int count) {
    orbavel::GameData data;
    data.initDefaultValues();
    std::mt19937 random(3000);
    std::uniform_real_distribution<float> spread(-500.0f, 500.0f);
    orbavel::SaveGameData system;
    const char* looks[] = {"ASTEROID", "PLANET_3", "SUN", "texture_premium_4"};
    for (int i = 0; i < count; ++i) {
        orbavel::PlanetData body;
        body.Mass = spread(random) + 501.0f;
        body.TrailTime = 15.0f;
        body.IsManuallyAdded = i % 3 != 0;
        if (i % 5 != 2) body.MaterialId = std::string(looks[i % 4]) + (i % 2 ? "" : " ");
        body.Location = {spread(random), spread(random) / 25.0f, spread(random)};
        body.Speed = {spread(random) / 100.0f, 0.0f, spread(random) / 100.0f};
        body.Force = {spread(random) / 500.0f, 0.0f, spread(random) / 500.0f};
        body.Scale = {2.0f, 2.0f, 2.0f};
        system.PlanetsData.push_back(body);
    }
    data.gameSpecificData = system;
    return data;
}

const std::vector<std::uint8_t>& profileBytes() {
    static const std::vector<std::uint8_t> bytes =
        orbavel::ProfileCodec::encode(profileWithBodies(3000), orbavel::ProfileCodec::DEFAULT_LIBRARY_NAME);
    return bytes;
}

void BM_LoadProfile3000Bodies(benchmark::State& state) {
    const auto& bytes = profileBytes();
    for (auto _ : state) {
        ModuleGameDataManager::gameData.reset();
        ModuleGameDataManager::initGameData(bytes);
        benchmark::DoNotOptimize(ModuleGameDataManager::gameData.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadProfile3000Bodies)->Unit(benchmark::kMillisecond);

void BM_EncodeProfile3000Bodies(benchmark::State& state) {
    const orbavel::GameData data = profileWithBodies(3000);
    for (auto _ : state) {
        auto bytes = orbavel::ProfileCodec::encode(data, orbavel::ProfileCodec::DEFAULT_LIBRARY_NAME);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_EncodeProfile3000Bodies)->Unit(benchmark::kMillisecond);

void BM_SaveProfile3000Bodies(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("orbavel-bench-" + std::to_string(::getpid()));
    orbavel::DataFolder::setPathForTests(folder);
    ModuleGameDataManager::gameData = std::make_unique<orbavel::GameData>(profileWithBodies(3000));
    for (auto _ : state) ModuleGameDataManager::saveGameData();
    state.counters["file bytes"] = static_cast<double>(std::filesystem::file_size(folder / "DefaultGame"));
    std::filesystem::remove_all(folder);
    orbavel::DataFolder::reset();
}
BENCHMARK(BM_SaveProfile3000Bodies)->Unit(benchmark::kMillisecond);

constexpr double SERIALIZER_LOAD_MS = 45.0;
constexpr double SERIALIZER_ENCODE_MS = 40.0;
}  // namespace

int main(int argc, char** argv) {
    return orbavel::bench::runWithRatios(
        argc, argv,
        {{"profile load vs the .NET serializer's 45 ms", SERIALIZER_LOAD_MS, "BM_LoadProfile3000Bodies", 10.0},
         {"profile encode vs the .NET serializer's 40 ms", SERIALIZER_ENCODE_MS, "BM_EncodeProfile3000Bodies", 10.0}});
}
