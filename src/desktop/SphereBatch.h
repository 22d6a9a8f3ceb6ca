#pragma once
// Bodies as instanced spheres: each frame the visible spheres are sorted by their size on screen
// into three meshes of falling detail and a batch of bright points for bodies of a pixel or two,
// their per-body data uploaded once (one buffer), drawn in four calls whatever the count. Shining
// bodies and black holes add halos and accretion discs to the glow batch. Needs a current GL context.
#include <epoxy/gl.h>

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/GlProgram.h"
#include "desktop/LensMask.h"
#include "desktop/RenderFrame.h"

namespace orbavel::desktop {

struct ViewGeometry;

// One body as the sphere shaders read it (attribute locations 3 to 8).
struct SphereInstance {
    glm::vec4 positionKind;   // world position, SphereKind
    glm::vec4 rotation;       // quaternion x, y, z, w
    glm::vec4 scaleEmission;  // scale, emission
    glm::vec4 baseColor;
    glm::vec4 overlayColor;   // alpha 0: no second material
    glm::vec4 layers;         // base picture, overlay picture, atmosphere, glow
};

struct GlowInstance {
    glm::vec4 centerRadius;
    glm::vec4 colorKind;      // rgb, 0 halo or 1 disc
    glm::vec4 normalInner;    // disc normal (halos: x = 1 fills the inside), inner share of the radius
};

// A black hole in view, whose pull bends the light passing it (GravityLens).
struct LensDraw {
    glm::vec3 center{0.0f};
    float radius = 0.0f;      // world units, of its dark disc
};

// Atmosphere rim and self-glow of a look, by its name ("PLANET_3", "texture_premium_earth").
struct LookTraits {
    float atmosphere = 0.0f;
    float glow = 0.0f;
};
LookTraits lookTraits(std::string_view look);

// Sorts the frame's spheres by detail and fills the glows; pure, so it is tested without GL.
struct SphereBatches {
    static constexpr float POINT_BELOW_PIXELS = 1.5f;   // radius on screen
    static constexpr float COARSE_BELOW_PIXELS = 8.0f;
    static constexpr float MEDIUM_BELOW_PIXELS = 40.0f;
    enum Detail { Fine, Medium, Coarse, Points, DETAILS };
    std::array<std::vector<SphereInstance>, DETAILS> byDetail;
    std::vector<GlowInstance> glows;
    std::vector<LensDraw> lenses;
    void fill(const RenderFrame& frame, const ViewGeometry& view);

private:
    std::vector<LookTraits> traitsByLayer;
};

class SphereBatch {
public:
    explicit SphereBatch(GlslDialect dialect);
    ~SphereBatch();
    SphereBatch(const SphereBatch&) = delete;
    SphereBatch& operator=(const SphereBatch&) = delete;

    void prepare(const RenderFrame& frame, const ViewGeometry& view) { batches.fill(frame, view); }
    // Opaque pass: the meshes, lit by the frame's suns (or the key light when there is none).
    void drawSpheres(const RenderFrame& frame, const ViewGeometry& view, GLuint looks);
    // Additive passes: bodies of a pixel or two as points (with the trails, on the mask's side of
    // the black holes in view), then halos, discs and flashes.
    void drawPoints(const ViewGeometry& view, const LensMask& mask, LensMask::Side side);
    void drawGlows(const RenderFrame& frame, const ViewGeometry& view);
    const SphereBatches& prepared() const { return batches; }

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    void bindInstances(GLuint vao, std::size_t firstInstance) const;

    GlProgram sphereProgram, pointProgram, sidedPointProgram, glowProgram;  // sided: while a black hole is in view
    std::array<Mesh, 3> meshes;      // fine, medium, coarse
    GLuint instanceVbo = 0, pointVao = 0;
    GLuint glowVao = 0, quadVbo = 0, glowVbo = 0;
    SphereBatches batches;
    std::vector<SphereInstance> packed;                   // every detail, one after another
    std::array<std::size_t, SphereBatches::DETAILS> offsets{};
};

}  // namespace orbavel::desktop
