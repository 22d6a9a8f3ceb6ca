// bench-libs: orbavel_engine
// Contact passes over a flat moving system (the shape of the game's systems and belts): spheres
// of radius 5 to 15 spread over 20000 × 400 × 20000 world units, each moving up to 8 units per
// pass. "Cluster", "Giants" and "FarApart" are the other shapes players build. "Belt" is the
// game's own big shape: 10 000 asteroids (radius 115 to 150) on circular orbits 8000 to 100 000
// units around a sun, a disc 4000 units thick, moving 60 to 220 units a pass. Sort-and-sweep and
// the all-pairs reference run on the same scene in the same program; the engine pass is the whole
// pass over scene objects (gathering transforms included). The scenes' own motion is left out of
// the timings.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/ContactSphere.h"
#include "engine/Contacts.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using namespace orbavel;

// Spheres in a box, bouncing off its walls so the density stays the same however long a
// benchmark runs.
struct Box {
    float halfX = 10000.0f, halfY = 200.0f, halfZ = 10000.0f;
    float radius = 10.0f, radiusSpread = 5.0f, speed = 8.0f;
    std::size_t giantEvery = 0;  // every so many spheres one of radius `giantRadius`
    float giantRadius = 0.0f;
};

struct MovingScene {
    SweptSpheres spheres;
    std::vector<float> vx, vy, vz;
    Box box;

    explicit MovingScene(std::size_t n, Box in = {}) : vx(n), vy(n), vz(n), box(in) {
        std::mt19937 random(42);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        spheres.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            spheres.x1[i] = box.halfX * unit(random);
            spheres.y1[i] = box.halfY * unit(random);
            spheres.z1[i] = box.halfZ * unit(random);
            spheres.radius[i] = box.radius + box.radiusSpread * unit(random);
            if (box.giantEvery != 0 && i % box.giantEvery == 0) spheres.radius[i] = box.giantRadius;
            spheres.live[i] = 1;
            vx[i] = box.speed * unit(random);
            vy[i] = box.speed / 8.0f * unit(random);
            vz[i] = box.speed * unit(random);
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
            bounce(spheres.x1[i], vx[i], box.halfX);
            bounce(spheres.y1[i], vy[i], box.halfY);
            bounce(spheres.z1[i], vz[i], box.halfZ);
        }
    }
};

// The other shapes players build: one dense cluster (a few percent of the spheres touching at
// any time), a few giants among dust, bodies far apart.
struct ClusterScene : MovingScene {
    explicit ClusterScene(std::size_t n) : MovingScene(n, {.halfX = 1500, .halfY = 1500, .halfZ = 1500}) {}
};
struct GiantsScene : MovingScene {
    explicit GiantsScene(std::size_t n) : MovingScene(n, {.giantEvery = 1000, .giantRadius = 1500}) {}
};
struct FarApartScene : MovingScene {
    explicit FarApartScene(std::size_t n)
        : MovingScene(n, {.halfX = 1.0e8f, .halfY = 1.0e7f, .halfZ = 1.0e8f, .speed = 1000.0f}) {}
};

struct BeltScene {
    SweptSpheres spheres;
    std::vector<float> angle, orbit, height, turn;

    explicit BeltScene(std::size_t n) : angle(n), orbit(n), height(n), turn(n) {
        std::mt19937 random(42);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        spheres.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            angle[i] = 6.2831853f * unit(random);
            orbit[i] = 8000.0f + 92000.0f * unit(random);
            height[i] = 4000.0f * (unit(random) - 0.5f);
            turn[i] = std::sqrt(150.0f * 2500000.0f / orbit[i]) / orbit[i];  // the realistic engine's orbit speed
            spheres.radius[i] = 115.0f + 35.0f * unit(random);
            spheres.live[i] = 1;
            place(i);
        }
        // The sun, still at the centre.
        spheres.x1[0] = spheres.y1[0] = spheres.z1[0] = 0.0f;
        spheres.radius[0] = 737.0f;
    }
    void place(std::size_t i) {
        spheres.x1[i] = orbit[i] * std::cos(angle[i]);
        spheres.y1[i] = height[i];
        spheres.z1[i] = orbit[i] * std::sin(angle[i]);
    }
    void step() {
        for (std::size_t i = 0; i < spheres.size(); ++i) {
            spheres.x0[i] = spheres.x1[i];
            spheres.y0[i] = spheres.y1[i];
            spheres.z0[i] = spheres.z1[i];
            if (i == 0) continue;
            angle[i] += turn[i];
            place(i);
        }
    }
};

template <class Scene>
void BM_SortAndSweep(benchmark::State& state) {
    Scene scene(static_cast<std::size_t>(state.range(0)));
    SortAndSweep sweep;
    std::vector<SpherePair> pairs;
    std::size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.step();
        state.ResumeTiming();
        pairs.clear();
        sweep.findPairs(scene.spheres, pairs);
        found += pairs.size();
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["pairs/pass"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

template <class Scene>
void BM_AllPairs(benchmark::State& state) {
    Scene scene(static_cast<std::size_t>(state.range(0)));
    std::vector<SpherePair> pairs;
    std::size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.step();
        state.ResumeTiming();
        pairs.clear();
        findPairsAllPairs(scene.spheres, pairs);
        found += pairs.size();
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["pairs/pass"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

template <class Scene>
void BM_EnginePass(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Scene scene(n);
    std::vector<GameObject*> bodies;
    for (std::size_t i = 0; i < n; ++i) {
        GameObject& body = GameObject::create("Body");
        body.transform().setLocalScale(Vector3(2.0f * scene.spheres.radius[i]));
        body.addComponent<ContactSphere>();
        bodies.push_back(&body);
    }
    for (auto _ : state) {
        state.PauseTiming();
        scene.step();
        for (std::size_t i = 0; i < n; ++i) {
            bodies[i]->transform().setPosition({scene.spheres.x1[i], scene.spheres.y1[i], scene.spheres.z1[i]});
        }
        state.ResumeTiming();
        Contacts::runPass();
    }
    World::reset();
}

BENCHMARK(BM_SortAndSweep<MovingScene>)->Name("BM_SortAndSweep")->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllPairs<MovingScene>)->Name("BM_AllPairs")->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnginePass<MovingScene>)->Name("BM_EnginePass")->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortAndSweep<BeltScene>)->Name("BM_SortAndSweep/Belt")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortAndSweep<ClusterScene>)->Name("BM_SortAndSweep/Cluster")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortAndSweep<GiantsScene>)->Name("BM_SortAndSweep/Giants")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortAndSweep<FarApartScene>)->Name("BM_SortAndSweep/FarApart")->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnginePass<BeltScene>)->Name("BM_EnginePass/Belt")->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
