#include "desktop/SceneGatherer.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"

namespace orbavel::desktop {

namespace {

SurfaceLayer layerOf(const Material& material) { return {material.color, material.mainTexture}; }

void addSphere(const MeshRenderer& renderer, RenderFrame& frame) {
    if (renderer.materials.empty()) return;
    SphereDraw sphere;
    sphere.model = renderer.transform().localToWorldMatrix();
    sphere.base = layerOf(renderer.materials[0]);
    sphere.emission = renderer.materials[0].emission;
    if (renderer.materials.size() > 1) sphere.overlay = layerOf(renderer.materials[1]);
    frame.spheres.push_back(std::move(sphere));
}

void addTrail(const TrailRenderer& trail, RenderFrame& frame) {
    if (trail.time <= 0.0f || trail.empty()) return;
    const double now = Time::timeExact();
    TrailDraw draw;
    draw.color = trail.color;
    const std::size_t count = trail.pointCount() + 1;
    draw.points.reserve(count);
    draw.widths.reserve(count);
    draw.opacities.reserve(count);
    for (std::size_t i = 0; i < trail.pointCount(); ++i) {
        const TrailPoint& point = trail.point(i);
        draw.points.push_back(point.position);
        draw.widths.push_back(trail.widthAt(now - point.timeStamp));
        draw.opacities.push_back(trail.opacityAt(now - point.timeStamp));
    }
    // The ribbon reaches the object itself, not just its last recorded point.
    if (trail.emitting) {
        draw.points.push_back(trail.transform().position());
        draw.widths.push_back(trail.widthAt(0.0));
        draw.opacities.push_back(trail.opacityAt(0.0));
    }
    frame.trails.push_back(std::move(draw));
}

void addLine(const LineRenderer& line, RenderFrame& frame) {
    const std::vector<Vector3>& path = line.positions();
    if (path.size() < 2) return;
    TrailDraw draw;
    draw.color = line.color;
    draw.points = path;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(path.size() - 1);
        draw.widths.push_back(line.startWidth + (line.endWidth - line.startWidth) * share);
        draw.opacities.push_back(line.startOpacity + (line.endOpacity - line.startOpacity) * share);
    }
    frame.trails.push_back(std::move(draw));
}

void gather(const GameObject& object, RenderFrame& frame) {
    if (!object.activeSelf() || object.isDestroyRequested()) return;
    for (const auto& component : object.components()) {
        if (!component->isEnabled()) continue;
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) addSphere(*renderer, frame);
        else if (const auto* trail = dynamic_cast<const TrailRenderer*>(component.get())) addTrail(*trail, frame);
        else if (const auto* line = dynamic_cast<const LineRenderer*>(component.get())) addLine(*line, frame);
        else if (const auto* light = dynamic_cast<const Light*>(component.get()))
            frame.lights.push_back({light->transform().position(), glm::vec3(light->color), light->range, light->intensity});
    }
    for (const GameObject* child : object.children()) gather(*child, frame);
}

}  // namespace

RenderFrame gatherScene() {
    RenderFrame frame;
    frame.skyboxId = RenderSettings::skybox;
    frame.ambient = glm::vec3(RenderSettings::ambientLight);
    frame.clearColor = glm::vec3(RenderSettings::clearColor);
    if (const Camera* camera = Camera::main()) {
        frame.camera.position = camera->transform().position();
        frame.camera.rotation = camera->transform().rotation();
        frame.camera.verticalFovDegrees = camera->fieldOfView;
        frame.camera.nearPlane = camera->nearClipPlane;
        frame.camera.farPlane = camera->farClipPlane;
    }
    for (const GameObject* root : World::roots()) gather(*root, frame);
    return frame;
}

}  // namespace orbavel::desktop
