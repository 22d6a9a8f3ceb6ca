#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "desktop/Shaders.h"
#include "desktop/SphereMesh.h"
#include "desktop/TrailRibbon.h"

namespace orbavel::desktop {

namespace {

constexpr int SPHERE_STACKS = 48;
constexpr int SPHERE_SLICES = 96;

void attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// The nearest lights to the camera win when there are more than the shader takes.
std::vector<LightDraw> strongestLights(const RenderFrame& frame) {
    std::vector<LightDraw> lights;
    for (const LightDraw& light : frame.lights)
        if (light.range > 0.0f && light.intensity > 0.0f) lights.push_back(light);
    if (lights.size() > static_cast<std::size_t>(Shaders::MAX_LIGHTS)) {
        const glm::vec3 eye = frame.camera.position;
        std::partial_sort(lights.begin(), lights.begin() + Shaders::MAX_LIGHTS, lights.end(),
                          [&](const LightDraw& a, const LightDraw& b) {
                              return glm::distance(a.position, eye) - a.range < glm::distance(b.position, eye) - b.range;
                          });
        lights.resize(Shaders::MAX_LIGHTS);
    }
    return lights;
}

}  // namespace

glm::mat4 viewMatrix(const CameraDraw& camera) {
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 projectionMatrix(const CameraDraw& camera, float aspect) {
    return glm::perspective(glm::radians(camera.verticalFovDegrees), aspect, camera.nearPlane, camera.farPlane);
}

SceneRenderer::SceneRenderer(GlslDialect dialect, GlTextures& textureCache)
    : textures(textureCache),
      sphereProgram(Shaders::sphere.name, Shaders::sphere.vertex, Shaders::sphere.fragment, dialect),
      glowProgram(Shaders::glow.name, Shaders::glow.vertex, Shaders::glow.fragment, dialect),
      skyProgram(Shaders::skybox.name, Shaders::skybox.vertex, Shaders::skybox.fragment, dialect),
      trailProgram(Shaders::trail.name, Shaders::trail.vertex, Shaders::trail.fragment, dialect) {
    const MeshData sphere = makeSphereMesh(SPHERE_STACKS, SPHERE_SLICES);
    sphereIndexCount = static_cast<GLsizei>(sphere.indices.size());
    glGenVertexArrays(1, &sphereVao);
    glBindVertexArray(sphereVao);
    glGenBuffers(1, &sphereVbo);
    glBindBuffer(GL_ARRAY_BUFFER, sphereVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sphere.vertices.size() * sizeof(MeshVertex)),
                 sphere.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &sphereEbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sphereEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sphere.indices.size() * sizeof(std::uint32_t)),
                 sphere.indices.data(), GL_STATIC_DRAW);
    attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    attribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));

    // Thirty-six corners of a cube around the eye: two triangles per face.
    static const float cube[] = {
        -1, -1, -1, 1, -1, -1, 1, 1, -1, 1, 1, -1, -1, 1, -1, -1, -1, -1,  // -z
        -1, -1, 1, 1, 1, 1, 1, -1, 1, 1, 1, 1, -1, -1, 1, -1, 1, 1,        // +z
        -1, -1, -1, -1, 1, -1, -1, 1, 1, -1, 1, 1, -1, -1, 1, -1, -1, -1,  // -x
        1, -1, -1, 1, 1, 1, 1, 1, -1, 1, 1, 1, 1, -1, -1, 1, -1, 1,        // +x
        -1, -1, -1, -1, -1, 1, 1, -1, 1, 1, -1, 1, 1, -1, -1, -1, -1, -1,  // -y
        -1, 1, -1, 1, 1, 1, -1, 1, 1, 1, 1, 1, -1, 1, -1, 1, 1, -1,        // +y
    };
    glGenVertexArrays(1, &cubeVao);
    glBindVertexArray(cubeVao);
    glGenBuffers(1, &cubeVbo);
    glBindBuffer(GL_ARRAY_BUFFER, cubeVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof cube, cube, GL_STATIC_DRAW);
    attribute(0, 3, 3 * sizeof(float), 0);

    static const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &quadVao);
    glBindVertexArray(quadVao);
    glGenBuffers(1, &quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    attribute(0, 2, 2 * sizeof(float), 0);

    glGenVertexArrays(1, &trailVao);
    glBindVertexArray(trailVao);
    glGenBuffers(1, &trailVbo);
    glBindBuffer(GL_ARRAY_BUFFER, trailVbo);
    attribute(0, 3, sizeof(RibbonVertex), offsetof(RibbonVertex, position));
    attribute(1, 4, sizeof(RibbonVertex), offsetof(RibbonVertex, color));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    const GLuint arrays[] = {sphereVao, cubeVao, quadVao, trailVao};
    const GLuint buffers[] = {sphereVbo, sphereEbo, cubeVbo, quadVbo, trailVbo};
    glDeleteVertexArrays(4, arrays);
    glDeleteBuffers(5, buffers);
}

void SceneRenderer::draw(const RenderFrame& frame, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const glm::mat4 view = viewMatrix(frame.camera);
    const glm::mat4 projection = projectionMatrix(frame.camera, static_cast<float>(width) / std::max(height, 1));
    const glm::mat4 viewProjection = projection * view;
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    drawSpheres(frame, viewProjection);
    drawSky(frame, view, projection);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    drawTrails(frame, viewProjection);
    drawGlows(frame, view, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void SceneRenderer::drawSky(const RenderFrame& frame, const glm::mat4& view, const glm::mat4& projection) {
    if (frame.skyboxId.empty()) return;
    const GLuint sky = textures.sky(frame.skyboxId);
    if (sky == 0) return;
    // Only the camera's turn matters for the sky; drawn after the bodies, it fills what they left.
    const glm::mat4 rotationOnly = glm::mat4(glm::mat3(view));
    skyProgram.use();
    skyProgram.set("uRotationProjection", projection * rotationOnly);
    skyProgram.set("uSky", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, sky);
    glBindVertexArray(cubeVao);
    glDrawArrays(GL_TRIANGLES, 0, 36);
}

void SceneRenderer::drawSpheres(const RenderFrame& frame, const glm::mat4& viewProjection) {
    const std::vector<LightDraw> lights = strongestLights(frame);
    glm::vec3 positions[Shaders::MAX_LIGHTS], colors[Shaders::MAX_LIGHTS];
    float ranges[Shaders::MAX_LIGHTS];
    for (std::size_t i = 0; i < lights.size(); ++i) {
        positions[i] = lights[i].position;
        colors[i] = lights[i].color * lights[i].intensity;
        ranges[i] = lights[i].range;
    }
    sphereProgram.use();
    sphereProgram.set("uViewProjection", viewProjection);
    sphereProgram.set("uCameraPosition", frame.camera.position);
    sphereProgram.set("uAmbient", frame.ambient);
    sphereProgram.set("uLightCount", static_cast<int>(lights.size()));
    if (!lights.empty()) {
        sphereProgram.setArray("uLightPosition", positions, static_cast<int>(lights.size()));
        sphereProgram.setArray("uLightColor", colors, static_cast<int>(lights.size()));
        sphereProgram.setArray("uLightRange", ranges, static_cast<int>(lights.size()));
    }
    sphereProgram.set("uBaseTexture", 0);
    sphereProgram.set("uOverlayTexture", 1);
    glBindVertexArray(sphereVao);
    for (const SphereDraw& sphere : frame.spheres) {
        sphereProgram.set("uModel", sphere.model);
        sphereProgram.set("uNormalMatrix", glm::inverseTranspose(glm::mat3(sphere.model)));
        sphereProgram.set("uEmission", sphere.emission);
        sphereProgram.set("uBaseColor", sphere.base.color);
        const GLuint base = sphere.base.pictureId.empty() ? 0 : textures.picture(sphere.base.pictureId);
        sphereProgram.set("uBaseTextured", base != 0 ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, base);
        GLuint cover = 0;
        if (sphere.overlay) {
            cover = sphere.overlay->pictureId.empty() ? 0 : textures.picture(sphere.overlay->pictureId);
            sphereProgram.set("uOverlayColor", sphere.overlay->color);
        }
        sphereProgram.set("uOverlayMode", !sphere.overlay ? 0 : cover != 0 ? 2 : 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, cover);
        glDrawElements(GL_TRIANGLES, sphereIndexCount, GL_UNSIGNED_INT, nullptr);
    }
    glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::drawGlows(const RenderFrame& frame, const glm::mat4& view, const glm::mat4& viewProjection) {
    // Camera axes in world space, for billboards facing the viewer.
    const glm::mat3 cameraAxes = glm::transpose(glm::mat3(view));
    glowProgram.use();
    glowProgram.set("uViewProjection", viewProjection);
    glowProgram.set("uRight", glm::normalize(cameraAxes[0]));
    glowProgram.set("uUp", glm::normalize(cameraAxes[1]));
    glBindVertexArray(quadVao);
    for (const SphereDraw& sphere : frame.spheres) {
        if (sphere.emission <= 0.0f) continue;
        const glm::vec3 center(sphere.model[3]);
        const float bodyRadius = 0.5f * std::max({glm::length(glm::vec3(sphere.model[0])),
                                                  glm::length(glm::vec3(sphere.model[1])),
                                                  glm::length(glm::vec3(sphere.model[2]))});
        const float haloRadius = bodyRadius * 2.6f;
        glowProgram.set("uCenter", center);
        glowProgram.set("uRadius", haloRadius);
        glowProgram.set("uInner", bodyRadius / haloRadius * 0.85f);
        glowProgram.set("uColor", glm::vec3(sphere.base.color) * sphere.emission);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
}

void SceneRenderer::drawTrails(const RenderFrame& frame, const glm::mat4& viewProjection) {
    ribbons.clear();
    for (const TrailDraw& trail : frame.trails) appendRibbon(trail, frame.camera.position, ribbons);
    if (ribbons.empty()) return;
    trailProgram.use();
    trailProgram.set("uViewProjection", viewProjection);
    glBindVertexArray(trailVao);
    glBindBuffer(GL_ARRAY_BUFFER, trailVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ribbons.size() * sizeof(RibbonVertex)), ribbons.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(ribbons.size()));
}

}  // namespace orbavel::desktop
