/*
 * Copies the live scene into one reused frame: settings and camera, then spheres with their
 * lights, flashes and ribbons. The next gather overwrites that frame, also for whoever still holds
 * the returned reference. Picture layers and the last light ranges outlive a frame, so gather
 * belongs once in each drawn frame: a second call with unchanged ranges finds every light held and
 * reports no flashes. Ribbons point at their renderers instead of copying points, so the frame
 * must be used while those renderers live.
 */
#include "desktop/SceneGatherer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Prefetch.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"

namespace orbavel::desktop {

namespace {

constexpr std::string_view BLACK_HOLE_LOOK = "BLACK_HOLE";

std::string_view lastSegment(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

struct WorldPlace {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

// Position, rotation and scale in one walk up the parents (the transform's getters walk once each).
WorldPlace worldPlace(const Transform& transform) {
    WorldPlace place{transform.localPosition(), transform.localRotation(), transform.localScale()};
    for (const Transform* p = transform.parent(); p != nullptr; p = p->parent()) {
        // The parent's scale applies first, then its rotation, then its offset: a child at (1, 0,
        // 0) under an unrotated parent at (5, 0, 0) with scale 2 lands at (7, 0, 0).
        place.position = p->localPosition() + p->localRotation() * (p->localScale() * place.position);
        place.rotation = p->localRotation() * place.rotation;
        // Scales multiply axis by axis whatever the rotations, so a turned child of an unevenly
        // scaled parent gets no skew.
        place.scale = p->localScale() * place.scale;
    }
    return place;
}

constexpr std::size_t AHEAD = PREFETCH_AHEAD;

float scaleSum(const glm::vec3& s) { return s.x + s.y + s.z; }

// The slot index fills the high half and the generation the low half, so a later object in the
// same slot with another generation gets another id.
std::uint64_t idOf(const Object& object) {
    const ObjectId id = object.objectId();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

// Gives a picture's index in the frame's picture list, or -1 for an empty id. Only the last path
// segment is the key, so x/Rock and y/Rock share a layer. The memo skips the lookup while
// successive spheres use the same picture. Gathering does not clear the list; clearing it alone
// would leave the map and both memos with stale indices.
int SceneGatherer::pictureLayer(std::string_view pictureId, LastPicture& last) {
    if (pictureId.empty()) return -1;
    if (pictureId == last.id) return last.layer;
    last.id.assign(pictureId);
    const std::string name(lastSegment(pictureId));
    auto found = layers.find(name);
    if (found == layers.end()) {
        found = layers.emplace(name, static_cast<int>(current.pictures.size())).first;
        current.pictures.push_back(name);
    }
    last.layer = found->second;
    return last.layer;
}

void SceneGatherer::gatherSpheres(RenderFrame& frame) {
    frame.spheres.clear();
    frame.lights.clear();
    const std::vector<MeshRenderer*>& renderers = MeshRenderer::all();
    const std::size_t n = renderers.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Each stage follows pointers an earlier one has already fetched: the renderer, then its
        // object and materials, then the parent and the first texture's name. Reversing the
        // distances would stall on the very loads this hides.
        if (i + 3 * AHEAD < n) prefetchBytes(renderers[i + 3 * AHEAD], sizeof(MeshRenderer));
        if (i + 2 * AHEAD < n) {
            const MeshRenderer* ahead = renderers[i + 2 * AHEAD];
            prefetchBytes(ahead->gameObject().placeBytes());
            prefetchBytes(ahead->materials.data(), ahead->materials.size() * sizeof(Material));
        }
        if (i + AHEAD < n) {
            const MeshRenderer* ahead = renderers[i + AHEAD];
            if (const GameObject* parent = ahead->gameObject().parent()) prefetchBytes(parent->placeBytes());
            if (!ahead->materials.empty()) __builtin_prefetch(ahead->materials[0].mainTexture.data());
        }
        const MeshRenderer* renderer = renderers[i];
        if (renderer->materials.empty() || !renderer->canReceiveCallbacks()) continue;
        const WorldPlace place = worldPlace(renderer->transform());
        SphereDraw& sphere = frame.spheres.emplace_back();
        sphere.position = place.position;
        sphere.rotation = place.rotation;
        sphere.scale = place.scale;
        const Material& base = renderer->materials[0];
        sphere.baseColor = base.color;
        sphere.basePicture = pictureLayer(base.mainTexture, lastBase);
        sphere.emission = base.emission;
        sphere.overlayColor = glm::vec4(0.0f);
        sphere.overlayPicture = -1;
        sphere.kind = base.emission > 0.0f ? SphereKind::Sun : SphereKind::Lit;
        if (renderer->materials.size() > 1) {
            const Material& cover = renderer->materials[1];
            sphere.overlayColor = cover.color;
            sphere.overlayPicture = pictureLayer(cover.mainTexture, lastOverlay);
            if (lastSegment(cover.name) == BLACK_HOLE_LOOK) sphere.kind = SphereKind::BlackHole;
        }
        // Tested after the cover material, so an emitting body with the black hole look casts no
        // light.
        if (sphere.kind == SphereKind::Sun)
            frame.lights.push_back({sphere.position, glm::vec3(sphere.baseColor), sphere.radius(), base.emission});
    }
}

// A body's light rests at half its scale sum. One reaching further while its range changes is a
// merge flash fading back; one that holds its range is no flash, wide or not, so only lights
// whose range moved since the last frame are placed at all.
void SceneGatherer::gatherFlashes(RenderFrame& frame) {
    frame.flashes.clear();
    const std::vector<Light*>& lights = Light::all();
    const std::size_t n = lights.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + AHEAD < n) prefetchBytes(lights[i + AHEAD], sizeof(Light));
        const Light* light = lights[i];
        const ObjectId id = light->objectId();
        if (id.index >= rangeBySlot.size()) rangeBySlot.resize(id.index + 1);
        LastRange& last = rangeBySlot[id.index];
        // The generation is compared too, so a new light in a reused slot is not taken as holding
        // the old one's range. The range is recorded before the early exits, which keeps skipped
        // lights up to date.
        const bool held = last.generation == id.generation && last.range == light->range;
        last = {id.generation, light->range};
        if (held || !(light->range > 0.0f) || !light->canReceiveCallbacks()) continue;
        const WorldPlace place = worldPlace(light->transform());
        const float resting = 0.5f * scaleSum(glm::abs(place.scale));
        if (!(light->range > resting * 1.02f)) continue;
        // With scale (2, 2, 2) the resting range is 3: a range of 6 gives strength 0.5, and 9 or
        // more gives 1. A zero scale divides by zero, and the resulting infinity is capped at 1.
        const float strength = std::min((light->range / resting - 1.0f) / 2.0f, 1.0f);
        frame.flashes.push_back({place.position, glm::vec3(light->color), light->range, strength * light->intensity});
    }
}

// Trails come before lines, each in list order. RibbonBatch takes a row again without a lookup
// while the id at a place is unchanged, so shuffling this order would cost it that shortcut.
void SceneGatherer::gatherRibbons(RenderFrame& frame) {
    frame.ribbons.clear();
    const std::vector<TrailRenderer*>& trails = TrailRenderer::all();
    const std::size_t n = trails.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 2 * AHEAD < n) prefetchBytes(trails[i + 2 * AHEAD], sizeof(TrailRenderer));
        if (i + AHEAD < n) prefetchBytes(trails[i + AHEAD]->gameObject().placeBytes());
        const TrailRenderer* trail = trails[i];
        if (trail->time <= 0.0f || trail->empty() || !trail->canReceiveCallbacks()) continue;
        RibbonDraw& ribbon = frame.ribbons.emplace_back();
        ribbon.id = idOf(*trail);
        ribbon.trail = trail;
        ribbon.hasHead = trail->emitting;
        if (ribbon.hasHead) ribbon.head = worldPlace(trail->transform()).position;
    }
    for (const LineRenderer* line : LineRenderer::all()) {
        if (line->positions().size() < 2 || !line->canReceiveCallbacks()) continue;
        RibbonDraw& ribbon = frame.ribbons.emplace_back();
        ribbon.id = idOf(*line);
        ribbon.line = line;
    }
}

const RenderFrame& SceneGatherer::gather() {
    RenderFrame& frame = current;
    frame.skyboxId = RenderSettings::skybox;
    frame.ambient = glm::vec3(RenderSettings::ambientLight);
    frame.clearColor = glm::vec3(RenderSettings::clearColor);
    frame.now = static_cast<float>(Time::timeExact());
    frame.realTime = Time::unscaledTime();
    // Without a main camera the frame keeps the camera values of the gather before.
    if (const Camera* camera = Camera::main()) {
        frame.camera.position = camera->transform().position();
        frame.camera.rotation = camera->transform().rotation();
        frame.camera.verticalFovDegrees = camera->fieldOfView;
        frame.camera.nearPlane = camera->nearClipPlane;
        frame.camera.farPlane = camera->farClipPlane;
    }

    gatherSpheres(frame);
    gatherFlashes(frame);
    gatherRibbons(frame);
    return frame;
}

}  // namespace orbavel::desktop
