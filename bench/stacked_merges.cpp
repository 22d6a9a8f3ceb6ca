// bench-libs: orbavel_simulation
// Bodies stacked at one point, as a damaged or hand-made stored system holds them: the frame that
// finds every touching pair and folds them into one merge, then the frame that applies it.
// Before contacts were grouped as they came: 1000 bodies 239 ms, 3000 3.4 s, 10 000 54 s and 4 GB
// (every pair reported and remembered, each report copying its whole group).
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "simulation/PlanetsModel.h"
#include "SimulationScene.h"

namespace {
using namespace orbavel;

void buildStack(std::size_t n) {
    bench::startSimulationScene(false);
    for (std::size_t i = 0; i < n; ++i) {
        // A hair apart, so the stack is not one repeated position the sort could treat specially.
        const float offset = 0.001f * static_cast<float>(i % 97);
        PlanetsModel::addPlanet(10.0f, {offset, -offset, offset}, glm::vec3(0.0f), glm::vec3(0.0f), 15.0f, false,
                                std::nullopt);
    }
}

void stackMerges(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        buildStack(n);
        state.ResumeTiming();
        for (int frame = 0; frame < 3; ++frame) World::runFrame();  // contacts, merges found, merges applied
        state.PauseTiming();
        if (PlanetsModel::planets.size() != 1) state.SkipWithError("the stack did not merge into one body");
        Holders::resetAll();
        state.ResumeTiming();
    }
    state.counters["bodies"] = static_cast<double>(n);
}

BENCHMARK(stackMerges)->Name("stacked_merges")->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)
    ->Iterations(1)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
