// bench-libs: orbavel_simulation
// Foresight costs. The launch preview and the followed body's path are forecast on a worker thread:
// `forecastPath` is one whole forecast (240 steps, contacts and merges included), `captureState` the
// copy of the running system the main thread makes for it each time the worker is free,
// `timelineMoment` one timeline snapshot, with its size per body (the timeline's budget is 64 MB),
// `scrubGap` the timeline bar reaching the last step of a gap between two stored moments (as
// far apart as a system of that size gets them) by running the step forward on a copy, and
// `scrubFrame` a frame of the bar moving on by a step: the next moment brought onto the screen,
// then the frame it shows in (paused, as a scrub is).
#include <benchmark/benchmark.h>

#include <cmath>

#include "common/GameConfigConstants.h"
#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/UserDataUtils.h"
#include "simulation/PathPrediction.h"
#include "simulation/PlanetsModel.h"
#include "simulation/PlanetsModelMB.h"
#include "simulation/SystemState.h"
#include "simulation/Timeline.h"
#include "simulation/TimelineScrub.h"

namespace {
using namespace orbavel;

constexpr int PREVIEW_STEPS = 240;

// A sun with n − 1 bodies on circular-ish orbits in a wide disc, as a busy player system.
void buildSystem(std::size_t n) {
    Holders::resetAll();
    Time::useFixedClock(1.0f / 60.0f);
    ModuleGameDataManager::gameData = std::make_unique<GameData>();
    GameConfigConstants::fillUserData(ModuleGameDataManager::gameData->userData);
    GameObject::create("CameraRig").addComponent<PlanetsModelMB>();
    PlanetsModel::IsRealisticEngineUsed = true;
    PlanetsModel::updateGravityForce();
    PlanetsModel::addPlanet(2500000.0f, {0, 0, 0}, glm::vec3(0.0f), glm::vec3(0.0f), 15.0f, false, "SUN");
    for (std::size_t i = 1; i < n; ++i) {
        const float angle = 2.39996f * static_cast<float>(i);
        const float radius = 8000.0f + 60.0f * static_cast<float>(i);
        const float speed = std::sqrt(150.0f * 2500000.0f / radius);
        PlanetsModel::addPlanet(10.0f, {radius * std::cos(angle), radius * std::sin(angle), 0.0f},
                                {-speed * std::sin(angle), speed * std::cos(angle), 0.0f}, glm::vec3(0.0f), 15.0f,
                                false, "ASTEROID");
    }
}

void forecastPath(benchmark::State& state) {
    buildSystem(static_cast<std::size_t>(state.range(0)));
    const SystemState copy = SystemState::capture();
    for (auto _ : state) benchmark::DoNotOptimize(PathPrediction::predict(copy, 1, PREVIEW_STEPS));
    state.counters["steps"] = PREVIEW_STEPS;
}
BENCHMARK(forecastPath)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void captureState(benchmark::State& state) {
    buildSystem(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SystemState::capture());
}
BENCHMARK(captureState)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void timelineMoment(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    buildSystem(n);
    const SystemState copy = SystemState::capture();
    Timeline timeline;
    std::int64_t step = 0;
    for (auto _ : state) timeline.record(++step, copy);
    state.counters["bytesPerBody"] = static_cast<double>(copy.byteSize()) / static_cast<double>(n);
    state.counters["bytesKept"] = static_cast<double>(timeline.bytes());
}
BENCHMARK(timelineMoment)->Arg(100)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void scrubGap(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    buildSystem(n);
    const SystemState copy = SystemState::capture();
    const auto gap = static_cast<std::int64_t>((n + Timeline::BODIES_PER_STEP - 1) / Timeline::BODIES_PER_STEP);
    Timeline timeline;
    timeline.record(0, copy);
    timeline.record(gap, copy);
    TimelineScrub scrub;
    for (auto _ : state) {
        scrub.clear();
        benchmark::DoNotOptimize(scrub.approach(timeline, gap - 1, static_cast<int>(gap)));
    }
    state.counters["steps"] = static_cast<double>(gap - 1);
}
BENCHMARK(scrubGap)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

void scrubFrame(benchmark::State& state) {
    buildSystem(static_cast<std::size_t>(state.range(0)));
    World::runFrame();
    const SystemState before = SystemState::capture();
    World::runFrame();
    const SystemState after = SystemState::capture();
    PlanetsModel::IsPaused = true;
    bool forward = true;
    for (auto _ : state) {
        (forward ? after : before).restore();
        World::runFrame();
        forward = !forward;
    }
}
BENCHMARK(scrubFrame)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
