// bench-libs: orbavel_simulation
// One whole frame of the running simulation with 2000 bodies: the engine's contact pass, the
// model's driver (a realistic or legacy gravity step every frame, then merges), trails and spin.
// A 60 fps frame has 16.7 ms; the rest of it belongs to rendering.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "simulation/PlanetsModel.h"
#include "SimulationScene.h"

namespace {
using namespace orbavel;

void buildScene(std::size_t n, bool realistic) {
    bench::startSimulationScene(realistic);
    // A wide belt of asteroids: bodies of about 230 across, a few thousand apart.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-150000.0f, 150000.0f), mass(10.0f, 20.0f);
    for (std::size_t i = 0; i < n; ++i) {
        PlanetsModel::addPlanet(mass(random), {spread(random), spread(random), spread(random) * 0.05f},
                                glm::vec3(0.0f), glm::vec3(0.0f), 15.0f, false, std::nullopt);
    }
    World::runFrame();  // starts the components and takes the first contact pass
}

void frame(benchmark::State& state) {
    const bool realistic = state.range(0) != 0;
    buildScene(2000, realistic);
    for (auto _ : state) World::runFrame();
    state.counters["bodies"] = static_cast<double>(PlanetsModel::planets.size());
    state.SetLabel(realistic ? "realistic" : "legacy");
    Holders::resetAll();
}

BENCHMARK(frame)->Name("simulation_frame/2000_bodies")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
