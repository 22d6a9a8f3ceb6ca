// bench-libs: orbavel_engine
// Contact passes over a flat moving system (the shape of the game's systems and belts): spheres
// of radius 5 to 15 spread over 20000 × 400 × 20000 world units, each moving up to 8 units per
// pass and bouncing off the box walls, so the density stays the same however long a benchmark
// runs. Sort-and-sweep and the all-pairs reference run on the same scene in the same program;
// the last benchmark is the whole engine pass over scene objects (gathering transforms included).
#include <benchmark/benchmark.h>

#include <random>

#include "engine/ContactSphere.h"
#include "engine/Contacts.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using namespace orbavel;

struct MovingScene {
    SweptSpheres spheres;
    std::vector<float> vx, vy, vz;

    explicit MovingScene(std::size_t n) : vx(n), vy(n), vz(n) {
        std::mt19937 random(42);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        spheres.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            spheres.x1[i] = 10000.0f * unit(random);
            spheres.y1[i] = 200.0f * unit(random);
            spheres.z1[i] = 10000.0f * unit(random);
            spheres.radius[i] = 10.0f + 5.0f * unit(random);
            spheres.live[i] = 1;
            vx[i] = 8.0f * unit(random);
            vy[i] = 1.0f * unit(random);
            vz[i] = 8.0f * unit(random);
        }
    }
    static void bounce(float& at, float& speed, float half) {
        at += speed;
        if (at > half || at < -half) speed = -speed;
    }
    void step() {
        for (std::size_t i = 0; i < spheres.size(); ++i) {
            spheres.x0[i] = spheres.x1[i];
            spheres.y0[i] = spheres.y1[i];
            spheres.z0[i] = spheres.z1[i];
            bounce(spheres.x1[i], vx[i], 10000.0f);
            bounce(spheres.y1[i], vy[i], 200.0f);
            bounce(spheres.z1[i], vz[i], 10000.0f);
        }
    }
};

void BM_SortAndSweep(benchmark::State& state) {
    MovingScene scene(static_cast<std::size_t>(state.range(0)));
    SortAndSweep sweep;
    std::vector<SpherePair> pairs;
    std::size_t found = 0;
    for (auto _ : state) {
        scene.step();
        pairs.clear();
        sweep.findPairs(scene.spheres, pairs);
        found += pairs.size();
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["pairs/pass"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_AllPairs(benchmark::State& state) {
    MovingScene scene(static_cast<std::size_t>(state.range(0)));
    std::vector<SpherePair> pairs;
    std::size_t found = 0;
    for (auto _ : state) {
        scene.step();
        pairs.clear();
        findPairsAllPairs(scene.spheres, pairs);
        found += pairs.size();
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["pairs/pass"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_EnginePass(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    MovingScene scene(n);
    std::vector<GameObject*> bodies;
    for (std::size_t i = 0; i < n; ++i) {
        GameObject& body = GameObject::create("Body");
        body.transform().setLocalScale(Vector3(2.0f * scene.spheres.radius[i]));
        body.addComponent<ContactSphere>();
        bodies.push_back(&body);
    }
    for (auto _ : state) {
        scene.step();
        for (std::size_t i = 0; i < n; ++i) {
            bodies[i]->transform().setPosition({scene.spheres.x1[i], scene.spheres.y1[i], scene.spheres.z1[i]});
        }
        Contacts::runPass();
    }
    World::reset();
}

BENCHMARK(BM_SortAndSweep)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllPairs)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnginePass)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
