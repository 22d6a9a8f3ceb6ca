/*
 * Draws one frame in two steps that share their state through members. prepare() derives the view,
 * then the spheres, the holes among them and the ribbons; submit() reads those results and issues
 * the GL calls, so it needs a prepare() for the same frame first. Opaque bodies and sky are drawn
 * with depth writes on; additive light follows with writes off, and is split around the lens pass
 * when a hole bends light.
 */
#include "desktop/SceneRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/GlObjects.h"
#include "desktop/Shaders.h"

namespace orbavel::desktop {

glm::mat4 viewMatrix(const CameraDraw& camera) {
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
    // A point 5 units ahead of the camera is at (0, 0, 5) after the inverse and at (0, 0, -5)
    // after the mirror. The mirror also reverses the winding of triangles.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 projectionMatrix(const CameraDraw& camera, float aspect) {
    return glm::perspective(glm::radians(camera.verticalFovDegrees), aspect, camera.nearPlane, camera.farPlane);
}

// Only a reference to the texture cache is kept, so the cache has to outlive the renderer.
SceneRenderer::SceneRenderer(GlslDialect dialect, GlTextures& textureCache, int multisamples)
    : textures(textureCache),
      skyProgram(Shaders::skybox.name, Shaders::skybox.vertex, Shaders::skybox.fragment, dialect),
      sphereBatch(dialect),
      ribbonBatch(dialect),
      hdr(dialect, multisamples),
      lens(dialect) {
    // Thirty-six corners of a cube around the eye: two triangles per face.
    static const float cube[] = {
        -1, -1, -1, 1, -1, -1, 1, 1, -1, 1, 1, -1, -1, 1, -1, -1, -1, -1,  // -z
        -1, -1, 1, 1, 1, 1, 1, -1, 1, 1, 1, 1, -1, -1, 1, -1, 1, 1,        // +z
        -1, -1, -1, -1, 1, -1, -1, 1, 1, -1, 1, 1, -1, -1, 1, -1, -1, -1,  // -x
        1, -1, -1, 1, 1, 1, 1, 1, -1, 1, 1, 1, 1, -1, -1, 1, -1, 1,        // +x
        -1, -1, -1, -1, -1, 1, 1, -1, 1, 1, -1, 1, 1, -1, -1, -1, -1, -1,  // -y
        -1, 1, -1, 1, 1, 1, -1, 1, 1, 1, 1, 1, -1, 1, -1, 1, 1, -1,        // +y
    };
    cubeVao = makeStaticArray(cube, sizeof cube / sizeof cube[0], 3, cubeVbo);
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &cubeVao);
    glDeleteBuffers(1, &cubeVbo);
}

void SceneRenderer::prepare(const RenderFrame& frame, int w, int h) {
    // A window of 0 by 0 counts as 1 by 1, so later steps can divide by either size.
    width = std::max(w, 1);
    height = std::max(h, 1);
    view = viewGeometry(frame.camera, width, height);
    // The order matters: the mask is laid out from the lenses found among the spheres, and the
    // ribbons are prepared against that mask.
    sphereBatch.prepare(frame, view);
    lensMask.prepare(screenLenses(sphereBatch.prepared().lenses, view));
    ribbonBatch.prepare(frame, view, lensMask);
}

void SceneRenderer::submit(const RenderFrame& frame) {
    looks.update(frame.pictures);
    const float clear[3] = {frame.clearColor.r, frame.clearColor.g, frame.clearColor.b};
    hdr.begin(width, height, clear);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    sphereBatch.drawSpheres(frame, view, looks.texture());
    drawSky(frame);
    // Light adds up: trails, points, halos and flashes are tested against the bodies, never hide them.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_PROGRAM_POINT_SIZE);
    const bool bends = lensMask.bends();
    if (bends) lensMask.bind();
    const LensMask::Side behind = bends ? LensMask::Behind : LensMask::All;
    ribbonBatch.draw(view, lensMask, behind);
    sphereBatch.drawPoints(view, lensMask, behind);
    if (bends) {
        // Trails and points behind the holes have to be in the target by now, or the bent image
        // would lack them.
        lens.draw(lensMask, view, hdr, lensSky(frame));
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // What passes in front of the holes is drawn over their bent light, as it is.
        ribbonBatch.draw(view, lensMask, LensMask::InFront);
        sphereBatch.drawPoints(view, lensMask, LensMask::InFront);
    }
    sphereBatch.drawGlows(frame, view);
    glDisable(GL_PROGRAM_POINT_SIZE);
    // glClear leaves depth untouched while the mask is off, so writes must be on again before
    // depth is next cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    hdr.finish();
}

void SceneRenderer::drawSky(const RenderFrame& frame) {
    if (frame.skyboxId.empty()) return;
    const GLuint sky = textures.sky(frame.skyboxId);
    if (sky == 0) return;
    skyProgram.use();
    skyProgram.set("uRotationProjection", skyRotationProjection());
    skyProgram.set("uSky", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, sky);
    glBindVertexArray(cubeVao);
    glDrawArrays(GL_TRIANGLES, 0, 36);
}

// Only the camera's turn matters for the sky; drawn after the bodies, it fills what they left.
glm::mat4 SceneRenderer::skyRotationProjection() const { return view.projection * glm::mat4(glm::mat3(view.view)); }

LensSky SceneRenderer::lensSky(const RenderFrame& frame) {
    // The matrix is the one drawSky uses, so sky sampled by the lens lines up with the sky drawn
    // around it.
    return {frame.skyboxId.empty() ? 0 : textures.sky(frame.skyboxId), skyRotationProjection(), frame.clearColor};
}

}  // namespace orbavel::desktop
