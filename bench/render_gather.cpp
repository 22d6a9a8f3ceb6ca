// bench-libs: orbavel_desktop
// Draw preparation of one frame of a busy system: reading the scene into the frame's arrays
// (SceneGatherer) and the renderer's CPU side (culling, sorting spheres by detail, choosing
// lights, queueing the trail points recorded since the last frame). Bodies carry two materials,
// a light and a trail of 300 points on a bending path, so every trail gains a point each frame.
// The GL calls that follow (SceneRenderer::submit) are not counted.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "desktop/DesktopWindow.h"
#include "desktop/GlTextures.h"
#include "desktop/SceneGatherer.h"
#include "desktop/SceneRenderer.h"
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

struct System {
    std::vector<GameObject*> bodies;
    int frame = 0;
    void step() {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const float a = 0.01f * static_cast<float>(frame) + 0.37f * static_cast<float>(i);
            const float r = 500.0f + static_cast<float>(i);
            bodies[i]->transform().setPosition({std::cos(a) * r, 0.0f, std::sin(a) * r});
        }
        World::runFrame();
        ++frame;
    }
};

System buildSystem(int count) {
    Holders::resetAll();
    Time::useFixedClock(1.0f / 60.0f);
    GameObject& camera = GameObject::create("Camera");
    camera.addComponent<Camera>().farClipPlane = 1.0e6f;
    camera.transform().setPosition({0.0f, 2000.0f, -8000.0f});
    System system;
    for (int i = 0; i < count; ++i) {
        GameObject& body = GameObject::create("Body");
        body.transform().setLocalScale(Vector3(20.0f));
        body.addComponent<MeshRenderer>().materials = {Material{"tint", Color(0.5f), "", 0.0f},
                                                       Material{"PLANET_2", Color(1.0f), "PLANET_2", 0.0f}};
        body.addComponent<Light>().range = 30.0f;
        auto& trail = body.addComponent<TrailRenderer>();
        trail.time = 5000.0f;
        trail.minVertexDistance = 0.0f;
        system.bodies.push_back(&body);
    }
    for (int frame = 0; frame < TRAIL_POINTS; ++frame) system.step();
    return system;
}

void BM_DrawPreparation(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    desktop::DesktopWindow window(desktop::WindowOptions{1280, 720, "bench", desktop::GlslDialect::Gl33Core});
    desktop::GlTextures textures;
    desktop::SceneRenderer renderer(window.dialect(), textures);
    desktop::SceneGatherer gatherer;
    System system = buildSystem(static_cast<int>(state.range(0)));
    renderer.draw(gatherer.gather(), 1280, 720);  // the first frame uploads every trail whole
    std::size_t uploaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        system.step();
        state.ResumeTiming();
        renderer.prepare(gatherer.gather(), 1280, 720);
        state.PauseTiming();
        uploaded += renderer.ribbons().pointsUploadedLastFrame();
        renderer.submit(gatherer.frame());
        state.ResumeTiming();
    }
    state.counters["trail points uploaded/frame"] =
        benchmark::Counter(static_cast<double>(uploaded) / static_cast<double>(state.iterations()));
    Holders::resetAll();
}
BENCHMARK(BM_DrawPreparation)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
