// bench-libs: orbavel_desktop orbavel_screens
// One whole frame of the running game at 1000, 5000 and 10 000 bodies: belts of asteroids around
// a sun with trails on, the engine's frame (input, contacts, the model's gravity step and merges,
// every body's callbacks and trail) and the renderer's draw preparation. The GL submission is
// left out: on a GPU it overlaps the next frame, on the software renderer it is the driver's time.
// "all_cores" steps gravity on every core as the game does; "4_threads" steps it on four threads
// (the rest of the frame is the same), as a phone would. "belt_spread" spreads a belt of 5000
// asteroids in one frame, as one drag in the Add menu does, into a system of 1000 bodies and
// times that frame and the frames after it, whose worst must stay near their median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "common/GameConfigConstants.h"
#include "desktop/DesktopWindow.h"
#include "desktop/GlTextures.h"
#include "desktop/SceneGatherer.h"
#include "desktop/SceneRenderer.h"
#include "engine/FrameTimes.h"
#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/UserDataUtils.h"
#include "simulation/GravityKernels.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"
#include "simulation/PlanetsModelMB.h"

namespace {
using namespace orbavel;

constexpr float SUN_MASS = 2500000.0f;

void buildBelt(int asteroids) {
    Holders::resetAll();
    Time::useFixedClock(1.0f / 60.0f);
    ModuleGameDataManager::gameData = std::make_unique<GameData>();
    GameConfigConstants::fillUserData(ModuleGameDataManager::gameData->userData);
    ModuleGameDataManager::setUserDataValue(GameConfigConstants::USER_DATA_ANIMATION_SPEED_ID, "1");
    GameObject& rig = GameObject::create("CameraRig");
    rig.addComponent<PlanetsModelMB>();
    rig.addComponent<Camera>().farClipPlane = 1.0e6f;
    rig.transform().setPosition({0.0f, 110000.0f, -160000.0f});
    rig.transform().lookAt(Vector3(0.0f));
    PlanetsModel::IsRealisticEngineUsed = true;
    PlanetsModel::updateGravityForce();
    PlanetsModel::addPlanet(SUN_MASS, Vector3(0.0f), Vector3(0.0f), Vector3(0.0f), 15.0f, true, std::string("SUN"));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < asteroids; ++i) {
        // Spread wide and a little up and down, so few asteroids touch: the count stays near its start.
        const float angle = unit(random) * 6.2831853f, radius = 8000.0f + unit(random) * 92000.0f;
        const float v = std::sqrt(PlanetsModel::GRAVITY_FORCE_REALISTIC_ENGINE * SUN_MASS / radius);
        PlanetsModel::addPlanet(10.0f + 10.0f * unit(random), {std::cos(angle) * radius, (unit(random) - 0.5f) * 4000.0f, std::sin(angle) * radius},
                                {-std::sin(angle) * v, 0.0f, std::cos(angle) * v}, Vector3(0.0f), 3.0f, false, std::nullopt);
    }
    World::runFrame();
}

// The model's own step, on a chosen number of threads.
void stepGravity(unsigned threads) {
    PlanetsModel::gatherBodies();
    GravityKernels::stepRealistic(PlanetsModel::bodies, PlanetsModel::gravityForce, GravityKernels::bestPath(), threads);
    PlanetsModel::scatterBodies(true);
}

// The parts each case reports.
constexpr FramePart SPLIT_PARTS[] = {FramePart::ModelStep, FramePart::Contacts, FramePart::Merges,
                                     FramePart::SceneCallbacks, FramePart::DrawPreparation};

void wholeFrame(benchmark::State& state, unsigned gravityThreads) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    desktop::DesktopWindow window(desktop::WindowOptions{1280, 720, "bench", desktop::GlslDialect::Gl33Core});
    desktop::GlTextures textures;
    desktop::SceneRenderer renderer(window.dialect(), textures, 0);
    desktop::SceneGatherer gatherer;
    buildBelt(static_cast<int>(state.range(0)));
    for (int warm = 0; warm < 30; ++warm) World::runFrame();  // trails and contacts settle
    renderer.draw(gatherer.gather(), 1280, 720);
    FrameTimes::Split sum{};
    std::vector<float> callbacks;  // per frame: on a shared machine the median shows the code, the mean the neighbours
    for (auto _ : state) {
        float ownStep = 0.0f;
        if (gravityThreads > 0) {
            PlanetsModel::IsPaused = true;  // the step below replaces the model's own
            FrameTimer step(FramePart::ModelStep);
            stepGravity(gravityThreads);
            ownStep = step.stop();
        }
        World::runFrame();
        FrameTimes::add(FramePart::ModelStep, ownStep);
        {
            const FrameTimer preparation(FramePart::DrawPreparation);
            renderer.prepare(gatherer.gather(), 1280, 720);
        }
        for (std::size_t part = 0; part < FrameTimes::PARTS; ++part) sum[part] += FrameTimes::current[part];
        callbacks.push_back(FrameTimes::current[static_cast<std::size_t>(FramePart::SceneCallbacks)]);
        state.PauseTiming();
        renderer.submit(gatherer.frame());
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    for (FramePart part : SPLIT_PARTS)
        state.counters[std::string(FrameTimes::name(part)) + " ms"] = sum[static_cast<std::size_t>(part)] / iterations;
    std::nth_element(callbacks.begin(), callbacks.begin() + static_cast<std::ptrdiff_t>(callbacks.size() / 2), callbacks.end());
    state.counters["scene callbacks median ms"] = callbacks[callbacks.size() / 2];
    state.counters["bodies"] = static_cast<double>(PlanetsModel::planets.size());
    Holders::resetAll();
}

// One frame of the game loop's own work: the engine's frame and the draw preparation, with its split.
// `before` runs inside the frame's callbacks, where a drag's release runs in the game.
struct TimedFrame {
    float ms = 0.0f;
    FrameTimes::Split split{};
};

TimedFrame timedFrame(desktop::SceneRenderer& renderer, desktop::SceneGatherer& gatherer, const std::function<void()>& before) {
    const auto start = std::chrono::steady_clock::now();
    float beforeMs = 0.0f;
    if (before) {
        FrameTimer spread(FramePart::SceneCallbacks);
        before();
        beforeMs = spread.stop();
    }
    World::runFrame();
    FrameTimes::add(FramePart::SceneCallbacks, beforeMs);
    {
        const FrameTimer preparation(FramePart::DrawPreparation);
        renderer.prepare(gatherer.gather(), 1280, 720);
    }
    TimedFrame timed{std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count(),
                     FrameTimes::current};
    renderer.submit(gatherer.frame());
    return timed;
}

void beltSpread(benchmark::State& state) {
    constexpr int FRAMES_AFTER = 30;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    desktop::DesktopWindow window(desktop::WindowOptions{1280, 720, "bench", desktop::GlslDialect::Gl33Core});
    desktop::GlTextures textures;
    desktop::SceneRenderer renderer(window.dialect(), textures, 0);
    desktop::SceneGatherer gatherer;
    double spreadMs = 0.0, worstAfterMs = 0.0, medianAfterMs = 0.0, ordinaryMs = 0.0;
    FrameTimes::Split spreadSplit{}, worstSplit{};
    for (auto _ : state) {
        state.PauseTiming();
        buildBelt(1000);
        ModuleGameDataManager::setUserDataValue(GameConfigConstants::USER_DATA_ASTEROIDS_BELT_SIZE_ID,
                                                std::to_string(state.range(0)));
        for (int warm = 0; warm < 30; ++warm) timedFrame(renderer, gatherer, nullptr);
        ordinaryMs += timedFrame(renderer, gatherer, nullptr).ms;
        state.ResumeTiming();
        Transform& camera = PlanetsModel::cameraRig->transform();
        const TimedFrame spread = timedFrame(renderer, gatherer, [&] {
            PlanetsModel::addNewAsteroidsCloud(Vector3(0.0f, 0.0f, 30000.0f), 20000.0f, camera);
        });
        spreadMs += spread.ms;
        TimedFrame worst;
        std::vector<float> after;
        for (int frame = 0; frame < FRAMES_AFTER; ++frame) {
            const TimedFrame timed = timedFrame(renderer, gatherer, nullptr);
            after.push_back(timed.ms);
            if (timed.ms > worst.ms) worst = timed;
        }
        worstAfterMs += worst.ms;
        std::nth_element(after.begin(), after.begin() + FRAMES_AFTER / 2, after.end());
        medianAfterMs += after[FRAMES_AFTER / 2];
        for (std::size_t part = 0; part < FrameTimes::PARTS; ++part) {
            spreadSplit[part] += spread.split[part];
            worstSplit[part] += worst.split[part];
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ordinary frame ms"] = ordinaryMs / iterations;
    state.counters["spread frame ms"] = spreadMs / iterations;
    state.counters["worst frame after ms"] = worstAfterMs / iterations;
    // The system is bigger after the spread: its own ordinary frame is the median of those after.
    state.counters["median frame after ms"] = medianAfterMs / iterations;
    for (FramePart part : SPLIT_PARTS) {
        const std::string name(FrameTimes::name(part));
        state.counters["spread " + name + " ms"] = spreadSplit[static_cast<std::size_t>(part)] / iterations;
        state.counters["worst after " + name + " ms"] = worstSplit[static_cast<std::size_t>(part)] / iterations;
    }
    state.counters["bodies"] = static_cast<double>(PlanetsModel::planets.size());
    Holders::resetAll();
}

// Clearing a system of n bodies: the Remove menu's "Remove all" and the frame that frees the
// bodies, or a screen change (loading another system) taking the whole scene down. Both must grow
// linearly with the count.
void clearAll(benchmark::State& state, bool screenChange) {
    for (auto _ : state) {
        state.PauseTiming();
        buildBelt(static_cast<int>(state.range(0)));
        World::runFrame();
        state.ResumeTiming();
        if (screenChange) {
            World::destroySceneObjects();
        } else {
            PlanetsModel::removeAllPlanets();
            World::runFrame();
        }
    }
    state.counters["bodies/s"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Holders::resetAll();
}

void allCores(benchmark::State& state) { wholeFrame(state, 0); }
void fourThreads(benchmark::State& state) { wholeFrame(state, 4); }

BENCHMARK(allCores)->Name("whole_frame/all_cores")->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
BENCHMARK(beltSpread)->Name("whole_frame/belt_spread")->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(clearAll, remove_all, false)->Name("whole_frame/remove_all")->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(clearAll, screen_change, true)->Name("whole_frame/screen_change")->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(fourThreads)->Name("whole_frame/4_threads")->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
