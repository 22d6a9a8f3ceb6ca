#pragma once
// Draws a RenderFrame through its passes into an HDR target: opaque bodies (instanced spheres),
// the sky behind them, additive trail ribbons and points, the light bent around black holes (the
// trails and points in front of a hole drawn after it), then additive halos, discs and flashes; bloom and the tone map bring it to the window, where the UI is drawn on top. prepare() is the
// CPU side (sorting, culling, choosing detail, queueing new trail points), submit() the GL calls,
// so a frame's time can be split between them. Needs the window's GL context for its whole life.
#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "desktop/GlProgram.h"
#include "desktop/GlTextures.h"
#include "desktop/GravityLens.h"
#include "desktop/HdrPasses.h"
#include "desktop/LookPictures.h"
#include "desktop/RenderFrame.h"
#include "desktop/RibbonBatch.h"
#include "desktop/SphereBatch.h"
#include "desktop/ViewGeometry.h"

namespace orbavel::desktop {

// World to clip space for the scene's camera. The game's world is left-handed (the camera looks
// along its local +z), GL's view space looks along -z: the view matrix mirrors z.
glm::mat4 viewMatrix(const CameraDraw& camera);
glm::mat4 projectionMatrix(const CameraDraw& camera, float aspect);

class SceneRenderer {
public:
    // `multisamples` per pixel of the scene target; 0 smooths edges in the tone map instead.
    SceneRenderer(GlslDialect dialect, GlTextures& textures, int multisamples = HdrPasses::SAMPLES);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void prepare(const RenderFrame& frame, int width, int height);
    void submit(const RenderFrame& frame);
    void draw(const RenderFrame& frame, int width, int height) {
        prepare(frame, width, height);
        submit(frame);
    }
    const SphereBatch& spheres() const { return sphereBatch; }
    const RibbonBatch& ribbons() const { return ribbonBatch; }
    RibbonBatch& ribbons() { return ribbonBatch; }

private:
    void drawSky(const RenderFrame& frame);
    LensSky lensSky(const RenderFrame& frame);
    glm::mat4 skyRotationProjection() const;

    GlTextures& textures;
    GlProgram skyProgram;
    GLuint cubeVao = 0, cubeVbo = 0;
    LookPictures looks;
    SphereBatch sphereBatch;
    RibbonBatch ribbonBatch;
    HdrPasses hdr;
    GravityLens lens;
    LensMask lensMask;                      // this frame's holes in view, laid out by prepare
    ViewGeometry view;
    int width = 1, height = 1;
};

}  // namespace orbavel::desktop
