/*
 * Turns a frame's bodies and flashes into a few instanced draws. SphereBatches::fill() culls them,
 * sorts the bodies by size on screen into three mesh details and points, and queues glows and
 * lenses. SphereBatch draws from those lists: drawSpheres() packs the bodies of all details into
 * one buffer and records where each detail starts. drawPoints() reads that same buffer and those
 * offsets, so it must come after drawSpheres() in a frame. drawGlows() uploads its own instances.
 */
#include "desktop/SphereBatch.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "desktop/GlObjects.h"
#include "desktop/LensMask.h"
#include "desktop/SceneShaders.h"
#include "desktop/SphereMesh.h"
#include "desktop/ViewGeometry.h"

namespace orbavel::desktop {

namespace {

struct MeshDetail {
    int stacks, slices;
};
// Row d builds the mesh that draws byDetail[d], so the rows must keep the order of the Detail
// values.
constexpr MeshDetail MESH_DETAIL[3] = {{48, 96}, {20, 40}, {8, 16}};

// The pointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call, so that buffer
// and the vertex array must be bound first. Divisor 0 steps per vertex, 1 per instance.
void floatAttribute(GLuint index, GLint size, GLsizei stride, std::size_t offset, GLuint divisor) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, divisor);
}

// Returns 0 for no match, so a look numbered 0 counts as unmatched too. "PLANET_8" gives 8, while
// "PLANET_" and "PLANET_8a" give 0. The k > 100 test stops long digit runs before they overflow:
// 1009 is the largest result, and 1010 gives 0.
int suffixNumber(std::string_view look, std::string_view prefix) {
    if (!look.starts_with(prefix) || look.size() == prefix.size()) return 0;
    int k = 0;
    for (char c : look.substr(prefix.size())) {
        if (c < '0' || c > '9' || k > 100) return 0;
        k = k * 10 + (c - '0');
    }
    return k;
}

// The scalar goes last, spelled out so that the layout does not depend on how glm::quat stores its
// parts.
glm::vec4 quaternion(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

}  // namespace

// The earth look needs its own line: its suffix is not a number, so it would otherwise fall
// through to the default traits.
LookTraits lookTraits(std::string_view look) {
    if (look == "texture_premium_earth") return {1.0f, 0.0f};
    if (const int k = suffixNumber(look, "PLANET_"); k > 0) return k == 8 ? LookTraits{0.3f, 1.4f} : LookTraits{0.8f, 0.0f};
    if (const int k = suffixNumber(look, "texture_premium_"); k > 0) {
        // Giants (banded) wear thick air, rocky worlds thin air, the moon none.
        static constexpr float AIR[9] = {0.7f, 0.7f, 0.3f, 0.6f, 0.4f, 0.7f, 0.8f, 0.0f, 0.7f};
        // The table repeats every nine looks: number 8 reads AIR[7], which is 0, and number 10
        // reads AIR[0] again.
        return {AIR[(k - 1) % 9], 0.0f};
    }
    return {};
}

// Rebuilds the lists for one frame, reusing their memory. traitsByLayer is kept between frames and
// extended only for new layers, so a picture's index must go on meaning the same look.
void SphereBatches::fill(const RenderFrame& frame, const ViewGeometry& view) {
    for (auto& list : byDetail) list.clear();
    glows.clear();
    lenses.clear();
    while (traitsByLayer.size() < frame.pictures.size()) traitsByLayer.push_back(lookTraits(frame.pictures[traitsByLayer.size()]));
    for (const SphereDraw& s : frame.spheres) {
        const float radius = s.radius();
        // Kinds other than Lit are tested at four times their radius, because their surroundings
        // can be in view while the body itself is not.
        if (!view.sees(s.position, radius * (s.kind == SphereKind::Lit ? 1.0f : 4.0f))) continue;
        // A body beside or behind the eye can still reach into view; the near plane keeps the
        // division below from meeting a zero or negative depth.
        const float depth = std::max(view.depthOf(s.position), view.nearPlane);
        // Radius on screen in pixels: radius 1 at depth 50, with 1000 pixels per unit at depth 1,
        // gives 20.
        const float pixels = radius * view.pixelsPerUnitAtDepth1 / depth;
        // A visible overlay decides the air and glow in place of the base look. A negative layer
        // means no picture and takes the default traits.
        const int traitsLayer = s.overlayColor.a > 0.0f && s.overlayPicture >= 0 ? s.overlayPicture : s.basePicture;
        const LookTraits traits = traitsLayer >= 0 ? traitsByLayer[static_cast<std::size_t>(traitsLayer)] : LookTraits{};
        const SphereInstance instance{
            {s.position, static_cast<float>(s.kind)},
            quaternion(s.rotation),
            {s.scale, s.emission},
            s.baseColor,
            s.overlayColor,
            {static_cast<float>(s.basePicture), static_cast<float>(s.overlayPicture), traits.atmosphere, traits.glow}};
        // Limits are tested from the smallest up, and a size equal to a limit takes the finer
        // side.
        const Detail detail = pixels < POINT_BELOW_PIXELS    ? Points
                              : pixels < COARSE_BELOW_PIXELS ? Coarse
                              : pixels < MEDIUM_BELOW_PIXELS ? Medium
                                                             : Fine;
        byDetail[detail].push_back(instance);
        if (detail == Points || s.kind == SphereKind::Lit) continue;  // no halo, disc or lens
        // Halos sit a radius towards the viewer, so the body's own depth does not hide them.
        const glm::vec3 toEye = glm::normalize(view.eye - s.position);
        if (s.kind == SphereKind::Sun) {
            const glm::vec3 c = glm::vec3(s.baseColor);
            // The last number is an inner radius as a share of the quad: 0.95 body radii out of
            // 4.5, about 0.21. It must change along with the 4.5.
            glows.push_back({{s.position + toEye * radius, radius * 4.5f}, {c * 1.1f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.95f / 4.5f}});
        } else if (s.kind == SphereKind::BlackHole) {
            // The disc lies across the hole's own turned y axis. It stays centred on the hole,
            // unlike the halo after it, and a 1 in the colour's fourth place tells it from the
            // halos' 0.
            const glm::vec3 axis = s.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
            glows.push_back({{s.position, radius * 3.4f}, {1.0f, 0.62f, 0.3f, 1.0f}, {axis, 1.2f / 3.4f}});
            glows.push_back({{s.position + toEye * radius, radius * 4.0f}, {0.5f, 0.3f, 0.18f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f / 4.0f}});
            lenses.push_back({s.position, radius});
        }
    }
    for (const FlashDraw& f : frame.flashes) {
        if (!view.sees(f.position, f.radius)) continue;
        const glm::vec3 toEye = glm::normalize(view.eye - f.position);
        // The factor 2.5 lifts a flash into the range that blooms: white at strength 1 becomes 2.5
        // per channel. The centre moves 0.4 radii towards the eye.
        glows.push_back({{f.position + toEye * f.radius * 0.4f, f.radius}, {f.color * f.strength * 2.5f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    }
}

SphereBatch::SphereBatch(GlslDialect dialect)
    : sphereProgram(SceneShaders::program(SceneShaders::sphere, dialect)),
      pointProgram(SceneShaders::program(SceneShaders::point, dialect)),
      sidedPointProgram(LensMask::sidedProgram(SceneShaders::point, dialect)),
      glowProgram(SceneShaders::glow.name, SceneShaders::glow.vertex, SceneShaders::glow.fragment, dialect) {
    glGenBuffers(1, &instanceVbo);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const MeshData data = makeSphereMesh(MESH_DETAIL[i].stacks, MESH_DETAIL[i].slices);
        Mesh& mesh = meshes[i];
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.ebo);
        // The element buffer binding is stored in the vertex array, so it has to be made while
        // mesh.vao is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        // Locations 0 to 2 come from the mesh and are set once; 3 to 8 belong to the instances and
        // are set by bindInstances() before each draw.
        floatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), 0);
        floatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal), 0);
        floatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv), 0);
    }
    // Left without mesh attributes, as a point takes its data from its instance.
    glGenVertexArrays(1, &pointVao);

    glowVao = makeUnitQuad(quadVbo);
    glBindVertexArray(glowVao);
    glGenBuffers(1, &glowVbo);
    glBindBuffer(GL_ARRAY_BUFFER, glowVbo);
    // Glows are read from the start of their buffer, so these pointers can be set once here, even
    // though drawGlows() refills the buffer.
    floatAttribute(3, 4, sizeof(GlowInstance), offsetof(GlowInstance, centerRadius), 1);
    floatAttribute(4, 4, sizeof(GlowInstance), offsetof(GlowInstance, colorKind), 1);
    floatAttribute(5, 4, sizeof(GlowInstance), offsetof(GlowInstance, normalInner), 1);
    glBindVertexArray(0);
}

SphereBatch::~SphereBatch() {
    for (Mesh& mesh : meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
    }
    const GLuint arrays[] = {pointVao, glowVao};
    const GLuint buffers[] = {instanceVbo, quadVbo, glowVbo};
    glDeleteVertexArrays(2, arrays);
    glDeleteBuffers(3, buffers);
}

// GL 3.30 and ES 3.00 have no draw call with a first instance, so the start is moved through the
// attribute offsets instead. With firstInstance 10, each pointer begins ten whole SphereInstance
// records into the buffer.
void SphereBatch::bindInstances(GLuint vao, std::size_t firstInstance) const {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const std::size_t base = firstInstance * sizeof(SphereInstance);
    const auto stride = static_cast<GLsizei>(sizeof(SphereInstance));
    floatAttribute(3, 4, stride, base + offsetof(SphereInstance, positionKind), 1);
    floatAttribute(4, 4, stride, base + offsetof(SphereInstance, rotation), 1);
    floatAttribute(5, 4, stride, base + offsetof(SphereInstance, scaleEmission), 1);
    floatAttribute(6, 4, stride, base + offsetof(SphereInstance, baseColor), 1);
    floatAttribute(7, 4, stride, base + offsetof(SphereInstance, overlayColor), 1);
    floatAttribute(8, 4, stride, base + offsetof(SphereInstance, layers), 1);
}

namespace {

// Passes the x and y scales and the two depth terms apart from the full matrix. They describe a
// centred perspective only; an off-centre one has further terms that would be lost here.
void setProjection(GlProgram& program, const ViewGeometry& view) {
    program.set("uView", view.view);
    program.set("uProjection", glm::vec4(view.projection[0][0], view.projection[1][1], view.projection[2][2],
                                         view.projection[3][2]));
    program.set("uViewProjection", view.viewProjection);
}

// The suns that light what is in view most: near the eye and large. Chosen once per frame.
std::vector<LightDraw> lightsOfTheView(const RenderFrame& frame, const ViewGeometry& view) {
    std::vector<LightDraw> lights = frame.lights;
    // Distance counted in the sun's own radii, smaller being better: radius 10 at distance 100
    // scores 10 and beats radius 1 at distance 20. The floor on the radius avoids dividing by
    // zero.
    auto reach = [&](const LightDraw& l) { return glm::distance(l.position, view.eye) / std::max(l.radius, 1e-3f); };
    if (lights.size() > static_cast<std::size_t>(SceneShaders::MAX_LIGHTS)) {
        // Only the front of the list needs ordering, since the rest is cut off; with eight suns or
        // fewer the frame's order stays.
        std::partial_sort(lights.begin(), lights.begin() + SceneShaders::MAX_LIGHTS, lights.end(),
                          [&](const LightDraw& a, const LightDraw& b) { return reach(a) < reach(b); });
        lights.resize(SceneShaders::MAX_LIGHTS);
    }
    return lights;
}

}  // namespace

void SphereBatch::drawSpheres(const RenderFrame& frame, const ViewGeometry& view, GLuint looks) {
    packed.clear();
    for (std::size_t d = 0; d < SphereBatches::DETAILS; ++d) {
        // The start of this detail's run, counted in instances. With 3, 0, 5 and 7 bodies the
        // offsets are 0, 3, 3 and 8.
        offsets[d] = packed.size();
        packed.insert(packed.end(), batches.byDetail[d].begin(), batches.byDetail[d].end());
    }
    if (packed.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Points are uploaded here too. Giving the buffer fresh storage each frame lets the driver
    // avoid waiting for draws that still read the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(SphereInstance)), packed.data(),
                 GL_STREAM_DRAW);

    const std::vector<LightDraw> lights = lightsOfTheView(frame, view);
    glm::vec4 positions[SceneShaders::MAX_LIGHTS];
    glm::vec3 colors[SceneShaders::MAX_LIGHTS];
    for (std::size_t i = 0; i < lights.size(); ++i) {
        positions[i] = glm::vec4(lights[i].position, lights[i].radius);
        // A sun's light is its colour whitened: a pure red sun must still show the looks it lights.
        colors[i] = glm::mix(glm::vec3(1.0f), lights[i].color, 0.35f) * (1.0f + 0.4f * lights[i].intensity);
    }
    sphereProgram.use();
    setProjection(sphereProgram, view);
    sphereProgram.set("uCameraPosition", view.eye);
    sphereProgram.set("uAmbient", frame.ambient);
    sphereProgram.set("uTime", frame.realTime);
    sphereProgram.set("uLightCount", static_cast<int>(lights.size()));
    // Without suns the arrays hold no set values, so they are not sent; uLightCount is already 0.
    if (!lights.empty()) {
        sphereProgram.setArray("uLightPositionRadius", positions, static_cast<int>(lights.size()));
        sphereProgram.setArray("uLightColor", colors, static_cast<int>(lights.size()));
    }
    // Without a sun, a soft key light from above the camera's right shoulder shows every body's shape.
    const glm::vec3 key = glm::normalize(view.right * 0.55f + view.up * 0.6f - view.forward * 0.6f);
    sphereProgram.set("uKeyDirection", key);
    // Uniforms keep their values between draws, so black has to be written to switch the key light
    // off once a sun is present.
    sphereProgram.set("uKeyColor", lights.empty() ? glm::vec3(1.0f, 0.97f, 0.92f) : glm::vec3(0.0f));
    sphereProgram.set("uLooks", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, looks);
    // Runs over the three meshes only; the points in the same buffer are left to drawPoints().
    for (std::size_t d = 0; d < meshes.size(); ++d) {
        const auto count = static_cast<GLsizei>(batches.byDetail[d].size());
        if (count == 0) continue;
        bindInstances(meshes[d].vao, offsets[d]);
        glDrawElementsInstanced(GL_TRIANGLES, meshes[d].indexCount, GL_UNSIGNED_INT, nullptr, count);
    }
}

// Draws the points for the given side of the lens mask, from the instances and offset that
// drawSpheres() left.
void SphereBatch::drawPoints(const ViewGeometry& view, const LensMask& mask, LensMask::Side side) {
    const auto points = static_cast<GLsizei>(batches.byDetail[SphereBatches::Points].size());
    if (points == 0) return;
    // Uniforms belong to one program, so they are set on whichever of the two the mask returns.
    GlProgram& shader = mask.use(pointProgram, sidedPointProgram, side);
    shader.set("uViewProjection", view.viewProjection);
    shader.set("uPixelsPerUnitAtDepth1", view.pixelsPerUnitAtDepth1);
    shader.set("uViewport", view.viewport);
    shader.set("uEye", view.eye);
    bindInstances(pointVao, offsets[SphereBatches::Points]);
    // One vertex per instance: the vertex carries nothing and the instance attributes supply the
    // body.
    glDrawArraysInstanced(GL_POINTS, 0, 1, points);
}

void SphereBatch::drawGlows(const RenderFrame& frame, const ViewGeometry& view) {
    if (batches.glows.empty()) return;
    glowProgram.use();
    setProjection(glowProgram, view);
    glowProgram.set("uTime", frame.realTime);
    glBindVertexArray(glowVao);
    glBindBuffer(GL_ARRAY_BUFFER, glowVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batches.glows.size() * sizeof(GlowInstance)),
                 batches.glows.data(), GL_STREAM_DRAW);
    // Six vertices are the two triangles of the unit quad, repeated for each glow.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(batches.glows.size()));
}

}  // namespace orbavel::desktop
