// bench-libs: orbavel_desktop
// What bending the light around a black hole costs a frame: the GL submission of a 1280 x 720
// frame (sky, lines behind the hole and lines in front of it, the hole) with glFinish, so the
// software renderer's work is counted; as CPU time of the whole process (the renderer's threads
// too), which a busy machine disturbs less than wall time. The black hole's dark disc is ARG pixels
// across, its lens reaching 8 radii (at 180 pixels the lens covers the whole frame); at 0 the same
// sphere is drawn without the black hole's look, so nothing bends. "lens/frame" is the whole frame;
// "lens/belt" the same with a belt of 1000 long trails around the hole instead of the lines, where
// the trails and points in front of a hole are a second draw, and "lens/belt/whole" the same
// without the trails' bounds (every ribbon whole in both passes around the hole); "lens/pass" the
// lens pass alone over a cleared target, against "lens/pass/0" (the clear alone).
// LP_NUM_THREADS=1 keeps the software renderer on one thread: steadier figures on a busy machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "RatioReporter.h"
#include "desktop/DesktopWindow.h"
#include "desktop/GlTextures.h"
#include "desktop/GravityLens.h"
#include "desktop/SceneGatherer.h"
#include "desktop/SceneRenderer.h"
#include "desktop/ViewGeometry.h"
#include "engine/Holders.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace {

using namespace orbavel;

constexpr int WIDTH = 1280, HEIGHT = 720;

// A camera at distance 100 from the hole, 60 degrees high: 623.5 pixels per unit at depth 1.
void buildHole(int holePixels) {
    Holders::resetAll();
    Time::useFixedClock(1.0f / 60.0f);
    RenderSettings::skybox = "skybox_default";
    GameObject& camera = GameObject::create("Camera");
    camera.addComponent<Camera>().farClipPlane = 1.0e5f;
    camera.transform().setPosition({0.0f, 0.0f, -100.0f});
    GameObject& hole = GameObject::create("Hole");
    hole.transform().setLocalScale(Vector3(static_cast<float>(std::max(holePixels, 20)) * 100.0f / 623.5f));
    auto& mesh = hole.addComponent<MeshRenderer>();
    mesh.materials = {Material{"tint", Color(0.0f, 0.0f, 0.0f, 1.0f), "", 0.0f}};
    if (holePixels > 0) mesh.materials.push_back(Material{"BLACK_HOLE", Color(1.0f), "x/BLACK_HOLE", 0.0f});
}

// Twenty lines far behind the hole, ten between it and the camera.
void buildLines(int holePixels) {
    buildHole(holePixels);
    for (int i = 0; i < 30; ++i) {
        auto& line = GameObject::create("Line").addComponent<LineRenderer>();
        const bool behind = i < 20;
        const float y = behind ? -100.0f + 10.0f * static_cast<float>(i) : -9.0f + 2.0f * static_cast<float>(i - 20);
        const float z = behind ? 500.0f : -50.0f;
        line.color = {1.0f, 0.9f, 0.2f, 1.0f};
        line.startWidth = line.endWidth = behind ? 1.0f : 0.1f;
        line.setPositions({{-3000.0f, y, z}, {0.0f, y, z}, {3000.0f, y, z}});
    }
    World::runFrame();
}

// A belt seen nearly edge-on around a hole 40 pixels across (ARG 1) or the same sphere without the
// black hole's look (0): 1000 rings of 200 points, the near half of each in front of the hole.
void buildBelt(int hole) {
    buildHole(hole * 40);
    std::vector<Vector3> ring(200);
    for (int i = 0; i < 1000; ++i) {
        const float radius = 25.0f + 0.035f * static_cast<float>(i), lift = 0.02f * static_cast<float>(i % 50) - 0.5f;
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(ring.size() - 1);
            ring[k] = {radius * std::cos(a), 0.15f * radius * std::sin(a) + lift, radius * std::sin(a)};
        }
        auto& line = GameObject::create("Belt").addComponent<LineRenderer>();
        line.color = {1.0f, 0.9f, 0.2f, 0.3f};
        line.startWidth = line.endWidth = 0.05f;
        line.setPositions(ring);
    }
    World::runFrame();
}

// "front" and "before": the share of the ribbons' vertices the passes in front of the hole and
// before its bend draw (1: all of them, as without bounds).
void drawFrames(benchmark::State& state, void (*build)(int), bool sortsByBounds) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    desktop::DesktopWindow window(desktop::WindowOptions{WIDTH, HEIGHT, "bench", desktop::GlslDialect::Gl33Core});
    desktop::GlTextures textures;
    desktop::SceneRenderer renderer(window.dialect(), textures, 0);
    desktop::SceneGatherer gatherer;
    renderer.ribbons().sortsByBounds = sortsByBounds;
    build(static_cast<int>(state.range(0)));
    renderer.draw(gatherer.gather(), WIDTH, HEIGHT);  // sky, looks and the lens copy are made
    glFinish();
    for (auto _ : state) {
        renderer.draw(gatherer.gather(), WIDTH, HEIGHT);
        glFinish();
    }
    const auto all = static_cast<double>(std::max<std::size_t>(renderer.ribbons().verticesOn(desktop::LensMask::All), 1));
    const bool bends = state.range(0) > 0;
    state.counters["front"] = bends ? static_cast<double>(renderer.ribbons().verticesOn(desktop::LensMask::InFront)) / all : 0.0;
    state.counters["before"] = bends ? static_cast<double>(renderer.ribbons().verticesOn(desktop::LensMask::Behind)) / all : 1.0;
    Holders::resetAll();
}
void drawnFrame(benchmark::State& state) { drawFrames(state, buildLines, true); }
void drawnBelt(benchmark::State& state) { drawFrames(state, buildBelt, true); }
void drawnBeltWhole(benchmark::State& state) { drawFrames(state, buildBelt, false); }

// The lens pass alone over a cleared target (every pixel behind the hole): the copy and the bend;
// 0 pixels: the clear alone.
void lensPass(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    desktop::DesktopWindow window(desktop::WindowOptions{WIDTH, HEIGHT, "bench", desktop::GlslDialect::Gl33Core});
    desktop::GlTextures textures;
    desktop::HdrPasses hdr(window.dialect(), 0);
    desktop::GravityLens lens(window.dialect());
    desktop::CameraDraw camera;
    camera.position = {0.0f, 0.0f, -100.0f};
    const desktop::ViewGeometry view = desktop::viewGeometry(camera, WIDTH, HEIGHT);
    const float radius = 0.5f * static_cast<float>(state.range(0)) * 100.0f / view.pixelsPerUnitAtDepth1;
    desktop::LensMask holes;
    holes.prepare(desktop::screenLenses({{glm::vec3(0.0f), radius}}, view));
    desktop::LensSky sky{textures.sky("skybox_default"), view.projection * glm::mat4(glm::mat3(view.view)), glm::vec3(0.0f)};
    const float clear[3] = {0.0f, 0.0f, 0.0f};
    for (auto _ : state) {
        hdr.begin(WIDTH, HEIGHT, clear);
        if (radius > 0.0f) {
            holes.bind();
            lens.draw(holes, view, hdr, sky);
        }
        glFinish();
    }
}

BENCHMARK(drawnFrame)->Name("lens/frame")->Arg(0)->Arg(20)->Arg(60)->Arg(180)->Unit(benchmark::kMillisecond)->Iterations(30)->MeasureProcessCPUTime();
BENCHMARK(drawnBelt)->Name("lens/belt")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->MeasureProcessCPUTime();
BENCHMARK(drawnBeltWhole)->Name("lens/belt/whole")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->MeasureProcessCPUTime();
BENCHMARK(lensPass)->Name("lens/pass")->Arg(0)->Arg(20)->Arg(60)->Arg(180)->Unit(benchmark::kMillisecond)->Iterations(30)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    return orbavel::bench::runWithRatios(
        argc, argv,
        {{"belt frame with the black hole vs without it", "lens/belt/1/iterations:10/process_time",
          "lens/belt/0/iterations:10/process_time", 0.0},
         {"belt frame with its trails whole vs sorted by their bounds", "lens/belt/whole/1/iterations:10/process_time",
          "lens/belt/1/iterations:10/process_time", 0.0}});
}
