#include "desktop/LensMask.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "desktop/ViewGeometry.h"

namespace orbavel::desktop {

namespace {

// What the GPU computes in floats may differ from these sums in the last bits: the bounds leave
// room for it, in pixels and as a share of a distance.
constexpr float SLACK_PIXELS = 1.0f;
constexpr float SLACK_SHARE = 1e-3f;
constexpr float NEAREST_W = 1e-3f;  // the ribbon shader skips segments with an end nearer than this

}  // namespace

LensMask::~LensMask() {
    if (buffer != 0) glDeleteBuffers(1, &buffer);
}

GlProgram LensMask::sidedProgram(const Shaders::Pair& shaders, GlslDialect dialect) {
    return SceneShaders::program(std::string(shaders.name) + " by black holes", shaders, dialect, "#define LENS_SIDES\n");
}

void LensMask::prepare(std::vector<ScreenLens> lenses) {
    inView = std::move(lenses);
    laidOut = LensBlock{};
    laidOut.count.x = static_cast<int>(inView.size());
    for (std::size_t i = 0; i < inView.size(); ++i) {
        const ScreenLens& s = inView[i];
        laidOut.hole[i] = {s.center, s.reach, s.distance};
        laidOut.circle[i] = {s.center, s.holeRadius, s.ringRadius};
        laidOut.reach[i] = {s.reach, s.depth, 0.0f, 0.0f};
    }
    stale = true;
}

void LensMask::bind() {
    if (buffer == 0) glGenBuffers(1, &buffer);
    glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    if (stale) {
        glBufferData(GL_UNIFORM_BUFFER, sizeof laidOut, &laidOut, GL_STREAM_DRAW);
        stale = false;
    }
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, SceneShaders::LENS_BLOCK_BINDING, buffer);
}

GlProgram& LensMask::use(GlProgram& plain, GlProgram& sided, Side side) const {
    if (side == All || inView.empty()) {
        plain.use();
        return plain;
    }
    sided.use();
    sided.set("uLensSide", static_cast<int>(side));
    return sided;
}

RibbonSides LensMask::sidesOf(const glm::vec3& low, const glm::vec3& high, float widest, const ViewGeometry& view) const {
    RibbonSides sides;
    if (inView.empty()) return sides;
    const glm::vec3 middle = (low + high) * 0.5f;
    const float nearest = glm::distance(view.eye, glm::clamp(view.eye, low, high));
    const float farthest = glm::distance(view.eye, glm::mix(high, low, glm::vec3(glm::greaterThan(view.eye, middle))));
    const auto partNearerThan = [&](const ScreenLens& lens) { return nearest < lens.distance * (1.0f + SLACK_SHARE); };
    // The box on screen. While all of it lies before the eye, every segment within it projects
    // inside the hull of its corners.
    glm::vec2 onScreenLow(std::numeric_limits<float>::max()), onScreenHigh(-std::numeric_limits<float>::max());
    float closestW = std::numeric_limits<float>::max();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 at{(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z};
        const glm::vec4 clip = view.viewProjection * glm::vec4(at, 1.0f);
        closestW = std::min(closestW, clip.w);
        if (clip.w <= 0.0f) continue;
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * view.viewport;
        onScreenLow = glm::min(onScreenLow, pixel);
        onScreenHigh = glm::max(onScreenHigh, pixel);
    }
    if (closestW <= NEAREST_W * 2.0f) {
        // Partly behind the eye: no bound on screen, only the distance decides.
        sides.inFront = std::any_of(inView.begin(), inView.end(), partNearerThan);
        return sides;
    }
    // As far as a ribbon's quad or the shader's own test reach past its centre line.
    const float pad = std::max(widest * view.pixelsPerUnitAtDepth1 / closestW, 1.2f) * 0.5f + 2.0f + SLACK_PIXELS;
    onScreenLow -= pad;
    onScreenHigh += pad;
    bool insideOne = false, nearerThanAll = true;
    for (const ScreenLens& lens : inView) {
        const glm::vec2 gap = glm::max(glm::max(onScreenLow - lens.center, lens.center - onScreenHigh), glm::vec2(0.0f));
        if (glm::length(gap) >= lens.reach) continue;  // its reach is out of the piece's way
        sides.inFront = sides.inFront || partNearerThan(lens);
        nearerThanAll = nearerThanAll && farthest < lens.distance * (1.0f - SLACK_SHARE);
        const glm::vec2 across = glm::max(glm::abs(onScreenLow - lens.center), glm::abs(onScreenHigh - lens.center));
        insideOne = insideOne || glm::length(across) < lens.reach - SLACK_PIXELS;
    }
    sides.behind = !(insideOne && nearerThanAll);
    return sides;
}

}  // namespace orbavel::desktop
