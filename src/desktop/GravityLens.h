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
#include "desktop/Shaders.h"
#include "desktop/SphereBatch.h"

namespace orbavel::desktop {

struct ViewGeometry;

// A black hole as the lens pass sees it, in pixels of the frame (bottom-left origin).
struct ScreenLens {
    glm::vec2 center{0.0f};
    float holeRadius = 0.0f;   // of its dark disc
    float ringRadius = 0.0f;   // Einstein radius: where the sky right behind it shows as a ring
    float reach = 0.0f;        // the bend has faded out here
    float depth = 1.0f;        // window depth of its centre: only what lies deeper is bent
    float distance = 0.0f;     // of its centre from the eye, in world units
};

// A hole's size already grows with its mass, so its ring follows its apparent size: the same
// look at every zoom. Holes under a couple of pixels bend nothing visible and are left out;
// beyond MAX_LENSES the largest on screen are kept.
struct LensShape {
    static constexpr float RING_PER_RADIUS = 2.6f;
    static constexpr float REACH_PER_RADIUS = 8.0f;   // past ring^2 / radius, so every source lies within reach
    static constexpr float SMALLEST_PIXELS = 2.0f;
};
std::vector<ScreenLens> screenLenses(const std::vector<LensDraw>& lenses, const ViewGeometry& view);

// Which trails and points a pass draws: light that passes in front of a black hole is drawn after
// the bend, so it stays as it is; everything else before it. A trail or point is in front where,
// within the reach of every hole it is seen against, it is nearer the eye than the hole's centre.
// Each of those shaders has two programs: the plain one draws everything (no hole in view), the
// other, built with LENS_SIDES, one side of the holes.
struct LensMask {
    enum Side { All, Behind, InFront };  // All: no hole in view, nothing is held back
    const std::vector<ScreenLens>* lenses = nullptr;
    Side side = All;

    static GlProgram sidedProgram(const Shaders::Pair& shaders, GlslDialect dialect);
    // The program for this pass, in use, with the holes set on the sided one.
    GlProgram& use(GlProgram& plain, GlProgram& sided) const;
};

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

    // Draws into the bound scene target of `hdr`; leaves depth testing and blending off.
    void draw(const std::vector<ScreenLens>& lenses, const ViewGeometry& view, HdrPasses& hdr, const LensSky& sky);

private:
    GlProgram program;
    GLuint polygonVao = 0, polygonVbo = 0;
};

}  // namespace orbavel::desktop
