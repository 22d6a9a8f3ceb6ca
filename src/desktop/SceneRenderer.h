#pragma once
// Draws a RenderFrame: sky, lit spheres, halos of shining bodies, then trails. Needs the window's
// GL context to be current for its whole life.
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/GlProgram.h"
#include "desktop/GlTextures.h"
#include "desktop/RenderFrame.h"
#include "desktop/TrailRibbon.h"

namespace orbavel::desktop {

// World to clip space for the scene's camera. The game's world is left-handed (the camera looks
// along its local +z), GL's view space looks along -z: the view matrix mirrors z.
glm::mat4 viewMatrix(const CameraDraw& camera);
glm::mat4 projectionMatrix(const CameraDraw& camera, float aspect);

class SceneRenderer {
public:
    SceneRenderer(GlslDialect dialect, GlTextures& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw(const RenderFrame& frame, int width, int height);

private:
    void drawSky(const RenderFrame& frame, const glm::mat4& view, const glm::mat4& projection);
    void drawSpheres(const RenderFrame& frame, const glm::mat4& viewProjection);
    void drawGlows(const RenderFrame& frame, const glm::mat4& view, const glm::mat4& viewProjection);
    void drawTrails(const RenderFrame& frame, const glm::mat4& viewProjection);

    GlTextures& textures;
    GlProgram sphereProgram, glowProgram, skyProgram, trailProgram;
    GLuint sphereVao = 0, sphereVbo = 0, sphereEbo = 0;
    GLsizei sphereIndexCount = 0;
    GLuint cubeVao = 0, cubeVbo = 0;
    GLuint quadVao = 0, quadVbo = 0;
    GLuint trailVao = 0, trailVbo = 0;
    std::vector<RibbonVertex> ribbons;  // every trail of the frame, reused from frame to frame
};

}  // namespace orbavel::desktop
