#pragma once
// Which trails and points a pass draws: light that passes in front of a black hole is drawn after
// the bend, so it stays as it is; everything else before it. A trail or point is in front where,
// within the reach of every hole it is seen against, it is nearer the eye than the hole's centre.
// Each of those shaders has two programs: the plain one draws everything (no hole in view), the
// other, built with LENS_SIDES, one side of the holes. The frame's holes are laid out once, in
// prepare, in the uniform block every lens-aware shader reads ("Lenses"); the passes only bind it.
#include <epoxy/gl.h>

#include <vector>

#include <glm/glm.hpp>

#include "desktop/GlProgram.h"
#include "desktop/SceneShaders.h"
#include "desktop/Shaders.h"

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

// The "Lenses" block of SceneShaders, laid out by std140: an int padded to 16 bytes, then arrays of vec4.
struct LensBlock {
    glm::ivec4 count{0};
    glm::vec4 hole[SceneShaders::MAX_LENSES];    // centre, reach (pixels), distance of the centre from the eye
    glm::vec4 circle[SceneShaders::MAX_LENSES];  // centre (pixels), dark disc radius, Einstein radius (pixels)
    glm::vec4 reach[SceneShaders::MAX_LENSES];   // reach (pixels), window depth of the centre, unused
};

// Where a piece of a ribbon may draw while holes are in view: in the pass in front of them, and in
// the pass before the bend. A piece that cannot touch a hole's reach, or lies wholly behind the holes
// it is seen against, draws only before; one wholly in front, inside a hole's reach, only after.
struct RibbonSides {
    bool inFront = false;
    bool behind = true;
};

class LensMask {
public:
    enum Side { All, Behind, InFront };  // All: no hole in view, nothing is held back

    LensMask() = default;
    ~LensMask();
    LensMask(const LensMask&) = delete;
    LensMask& operator=(const LensMask&) = delete;

    static GlProgram sidedProgram(const Shaders::Pair& shaders, GlslDialect dialect);

    // CPU side, once a frame: keeps the holes in view and lays out their block.
    void prepare(std::vector<ScreenLens> inView);
    const std::vector<ScreenLens>& lenses() const { return inView; }
    bool bends() const { return !inView.empty(); }
    // GL side: uploads the block (on the frame's first call) and binds it to LENS_BLOCK_BINDING.
    void bind();
    // The program for a pass of `side`, in use: the sided one while a hole is in view.
    GlProgram& use(GlProgram& plain, GlProgram& sided, Side side) const;

    // Which passes a ribbon piece whose points lie in the box [low, high] may draw in, `widest` its
    // largest width in world units. Conservative: what the ribbon shader's own test per segment could
    // draw in a pass is never left out of it, so leaving a piece out changes no pixel.
    RibbonSides sidesOf(const glm::vec3& low, const glm::vec3& high, float widest, const ViewGeometry& view) const;

private:
    std::vector<ScreenLens> inView;
    LensBlock laidOut;
    GLuint buffer = 0;
    bool stale = true;   // the block changed since it was uploaded
};

}  // namespace orbavel::desktop
