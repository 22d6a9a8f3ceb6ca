// bench-libs: orbavel_desktop
// The CPU side of drawing one frame of a busy system: reading the scene into draw data
// (gatherScene) and building every trail's camera-facing ribbon, for 100 to 2000 bodies, each with
// two materials, a light and a trail of 300 points. The GL calls that follow are not counted.
#include <benchmark/benchmark.h>

#include <cmath>

#include "desktop/SceneGatherer.h"
#include "desktop/TrailRibbon.h"
#include "engine/Holders.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

using namespace orbavel;

constexpr int TRAIL_POINTS = 300;

void buildSystem(int bodies) {
    Holders::resetAll();
    Time::useFixedClock(1.0f / 60.0f);
    GameObject& camera = GameObject::create("Camera");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0.0f, 2000.0f, -8000.0f});
    std::vector<GameObject*> all;
    for (int i = 0; i < bodies; ++i) {
        GameObject& body = GameObject::create("Body");
        body.transform().setLocalScale(Vector3(20.0f));
        body.addComponent<MeshRenderer>().materials = {Material{"tint", Color(0.5f), "", 0.0f},
                                                       Material{"PLANET_2", Color(1.0f), "PLANET_2", 0.0f}};
        body.addComponent<Light>().range = 30.0f;
        auto& trail = body.addComponent<TrailRenderer>();
        trail.time = 5000.0f;
        trail.minVertexDistance = 0.0f;
        all.push_back(&body);
    }
    for (int frame = 0; frame < TRAIL_POINTS; ++frame) {
        for (int i = 0; i < bodies; ++i) {
            const float a = 0.01f * frame + 0.37f * i;
            all[i]->transform().setPosition({std::cos(a) * (500.0f + i), 0.0f, std::sin(a) * (500.0f + i)});
        }
        World::runFrame();
    }
}

void BM_GatherSceneAndRibbons(benchmark::State& state) {
    buildSystem(static_cast<int>(state.range(0)));
    std::size_t vertices = 0;
    std::vector<desktop::RibbonVertex> strip;
    for (auto _ : state) {
        const desktop::RenderFrame frame = desktop::gatherScene();
        strip.clear();
        for (const auto& trail : frame.trails) desktop::appendRibbon(trail, frame.camera.position, strip);
        vertices += strip.size();
        benchmark::DoNotOptimize(frame.spheres.data());
    }
    state.counters["ribbon vertices/frame"] =
        benchmark::Counter(static_cast<double>(vertices) / static_cast<double>(state.iterations()));
    Holders::resetAll();
}
BENCHMARK(BM_GatherSceneAndRibbons)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_GatherSceneOnly(benchmark::State& state) {
    buildSystem(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const desktop::RenderFrame frame = desktop::gatherScene();
        benchmark::DoNotOptimize(frame.spheres.data());
    }
    Holders::resetAll();
}
BENCHMARK(BM_GatherSceneOnly)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
