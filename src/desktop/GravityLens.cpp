/*
 * Finds where black holes fall on the screen and redraws the scene around them through the lens
 * shader. screenLenses() turns holes in world space into circles in pixels; draw() takes such
 * circles from the mask, copies the part of the scene they cover, and draws one polygon for each
 * over the original. The copy is needed because a pass may not read the image it is writing.
 * HdrPasses supplies that copy and must already have begun the frame.
 */
#include "desktop/GravityLens.h"

#include <algorithm>
#include <cmath>

#include "desktop/GlObjects.h"
#include "desktop/SceneShaders.h"
#include "desktop/ViewGeometry.h"

namespace orbavel::desktop {

std::vector<ScreenLens> screenLenses(const std::vector<LensDraw>& lenses, const ViewGeometry& view) {
    std::vector<ScreenLens> out;
    // The frame's diagonal is the longest distance between two points on it, so a larger reach
    // would gain nothing for a centre on screen.
    const float mostReach = glm::length(view.viewport);
    for (const LensDraw& lens : lenses) {
        const glm::vec4 eye = view.view * glm::vec4(lens.center, 1.0f);
        const float distance = glm::length(glm::vec3(eye));
        // The eye looks along negative z, so -eye.z is the depth in front of it. Holes at or
        // before the near plane are dropped before the division by clip.w.
        if (-eye.z <= view.nearPlane) continue;
        // Sizes as the round projection of the spheres draws them: in units of the distance.
        const float hole = lens.radius * view.pixelsPerUnitAtDepth1 / distance;
        if (hole < LensShape::SMALLEST_PIXELS) continue;
        const glm::vec4 clip = view.projection * eye;
        ScreenLens s;
        // Maps clip space to pixels from the lower left corner. On a frame 1280 wide, x = 0.5
        // after the division gives 0.75 and so pixel 960.
        s.center = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * view.viewport;
        s.holeRadius = hole;
        // A hole 16 pixels in radius gets a ring of 41.6 and a reach of 128.
        s.ringRadius = hole * LensShape::RING_PER_RADIUS;
        s.reach = std::min(hole * LensShape::REACH_PER_RADIUS, mostReach);
        // Window depth of a point straight ahead at the full distance, not at the centre's own z,
        // in keeping with the round projection used for the sizes.
        const float ndcDepth = (view.projection[2][2] * -distance + view.projection[3][2]) / distance;
        s.depth = ndcDepth * 0.5f + 0.5f;
        s.distance = distance;
        // The test uses the whole reach, so a hole whose centre is outside the frame still counts
        // while its bending touches the edge.
        const bool onScreen = s.center.x + s.reach > 0.0f && s.center.y + s.reach > 0.0f &&
                              s.center.x - s.reach < view.viewport.x && s.center.y - s.reach < view.viewport.y;
        if (onScreen) out.push_back(s);
    }
    if (out.size() > static_cast<std::size_t>(SceneShaders::MAX_LENSES)) {
        // Only the kept part needs sorting. With no more than MAX_LENSES holes the input order
        // stays.
        std::partial_sort(out.begin(), out.begin() + SceneShaders::MAX_LENSES, out.end(),
                          [](const ScreenLens& a, const ScreenLens& b) { return a.holeRadius > b.holeRadius; });
        out.resize(SceneShaders::MAX_LENSES);
    }
    return out;
}

namespace {

constexpr int POLYGON_SIDES = 24;

// The box a lens reads, in whole pixels inside the frame: x0, y0, x1, y1.
glm::ivec4 boxOf(const ScreenLens& lens, glm::vec2 viewport) {
    // Rounds outwards so partly covered pixels are included, then cuts to the frame. A centre at
    // 100.5 with reach 20 spans 80.5 to 120.5 and gives 80 to 121, the upper bound being
    // exclusive.
    const glm::vec2 low = glm::max(glm::floor(lens.center - lens.reach), glm::vec2(0.0f));
    const glm::vec2 high = glm::min(glm::ceil(lens.center + lens.reach), viewport);
    return {static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x), static_cast<int>(high.y)};
}

}  // namespace

GravityLens::GravityLens(GlslDialect dialect)
    : program(SceneShaders::program(SceneShaders::lens, dialect)) {
    // A lens is drawn as a polygon around its reach: a quarter fewer pixels than its box.
    std::vector<float> corners;
    for (int i = 0; i < POLYGON_SIDES; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / POLYGON_SIDES, b = 6.2831853f * static_cast<float>(i + 1) / POLYGON_SIDES;
        const float out = 1.0f / std::cos(3.14159265f / POLYGON_SIDES);  // the sides touch the circle
        // One triangle of the fan: the centre and two neighbouring corners, two floats each. With
        // 24 sides that makes 144 floats, or the 72 vertices draw() asks for. The corners lie
        // about 1.0086 out, in units of the reach.
        corners.insert(corners.end(), {0.0f, 0.0f, std::cos(a) * out, std::sin(a) * out, std::cos(b) * out, std::sin(b) * out});
    }
    polygonVao = makeStaticArray(corners.data(), corners.size(), 2, polygonVbo);
}

GravityLens::~GravityLens() {
    glDeleteVertexArrays(1, &polygonVao);
    glDeleteBuffers(1, &polygonVbo);
}

void GravityLens::draw(const LensMask& mask, const ViewGeometry& view, HdrPasses& hdr, const LensSky& sky) {
    // Set before the early return, so the state left behind is the same whether or not a hole is
    // in view.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    const std::vector<ScreenLens>& onScreen = mask.lenses();
    if (onScreen.empty()) return;
    glm::ivec4 copied = boxOf(onScreen.front(), view.viewport);
    for (const ScreenLens& s : onScreen) {
        const glm::ivec4 box = boxOf(s, view.viewport);
        // Grows one box around all the lenses, since each polygon may read what any of them bends.
        // Boxes from x 10 to 50 and 40 to 90 give 10 to 90.
        copied = {std::min(copied.x, box.x), std::min(copied.y, box.y), std::max(copied.z, box.z), std::max(copied.w, box.w)};
    }
    const HdrPasses::SceneCopy copy = hdr.copyScene(copied.x, copied.y, copied.z - copied.x, copied.w - copied.y);

    program.use();
    program.set("uViewport", view.viewport);
    program.set("uCopied", glm::vec4(copied));
    program.set("uResolved", copy.resolved ? 1 : 0);
    program.set("uHasSky", sky.cube != 0 ? 1 : 0);
    program.set("uClipToSky", glm::inverse(sky.rotationProjection));
    program.set("uClearColor", sky.clearColor);
    program.set("uScene", 0);
    program.set("uDepth", 1);
    program.set("uSky", 2);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, copy.color);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, copy.depth);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_CUBE_MAP, sky.cube);
    // Unit 0 is made active again so that later binds do not land on the sky's unit.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(polygonVao);
    // Each polygon bends by every lens, so where they overlap they draw the same pixels alike.
    for (const ScreenLens& s : onScreen) {
        program.set("uCircle", glm::vec3(s.center, s.reach));
        glDrawArrays(GL_TRIANGLES, 0, 3 * POLYGON_SIDES);
    }
    glBindVertexArray(0);
}

}  // namespace orbavel::desktop
