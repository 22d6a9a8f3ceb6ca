#pragma once
// Black holes bend the light that passes them: after the bodies, the sky, and the trails and point
// bodies behind the holes are drawn, the region around each black hole on screen is redrawn from a
// copy of the scene as a point lens would show it (see SceneShaders::lens). Bodies in front of a
// hole keep their place by their depth; trails and points leave none, so those in front of a hole
// are drawn after the bend (LensMask). Glows and accretion discs come after, unbent. Costs nothing
// while no black hole is in view; one in view costs a pass over the pixels within its reach and a
// second draw of the trails and points. Needs a current GL context.
#include <epoxy/gl.h>

#include <vector>

#include <glm/glm.hpp>

#include "desktop/GlProgram.h"
#include "desktop/HdrPasses.h"
#include "desktop/LensMask.h"
#include "desktop/SphereBatch.h"

namespace orbavel::desktop {

struct ViewGeometry;

// A hole's size already grows with its mass, so its ring follows its apparent size: the same
// look at every zoom. Holes under a couple of pixels bend nothing visible and are left out;
// beyond MAX_LENSES the largest on screen are kept.
struct LensShape {
    static constexpr float RING_PER_RADIUS = 2.6f;
    static constexpr float REACH_PER_RADIUS = 8.0f;   // past ring^2 / radius, so every source lies within reach
    static constexpr float SMALLEST_PIXELS = 2.0f;
};
std::vector<ScreenLens> screenLenses(const std::vector<LensDraw>& lenses, const ViewGeometry& view);

// Where the sky is, for sources the copy does not show (covered by the hole or by a body in front).
struct LensSky {
    GLuint cube = 0;                  // 0: no skybox, the clear colour shows
    glm::mat4 rotationProjection{1.0f};
    glm::vec3 clearColor{0.0f};
};

class GravityLens {
public:
    explicit GravityLens(GlslDialect dialect);
    ~GravityLens();
    GravityLens(const GravityLens&) = delete;
    GravityLens& operator=(const GravityLens&) = delete;

    // Draws the mask's holes into the bound scene target of `hdr`, reading their block as the mask
    // last bound it; leaves depth testing and blending off.
    void draw(const LensMask& mask, const ViewGeometry& view, HdrPasses& hdr, const LensSky& sky);

private:
    GlProgram program;
    GLuint polygonVao = 0, polygonVbo = 0;
};

}  // namespace orbavel::desktop
