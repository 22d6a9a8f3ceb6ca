/*
 * Builds a scene in code: a camera, a sun that carries the light, a table of orbiting bodies with
 * trails, and the menu on top. The bodies are not passed to the menu; its pause button looks for
 * PlaceholderOrbit components on root objects. A body created under a parent would therefore not
 * be paused with the rest.
 */
#include "screens/PlaceholderScreen.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "screens/PlaceholderMenu.h"
#include "screens/PlaceholderOrbit.h"

namespace orbavel::screens {

namespace {

// One row of the table below; addBody() turns it into an object with one or two materials, a trail
// and an orbit.
struct BodyLook {
    const char* name;
    Color tint;                 // first material: the mass colour
    const char* picture;        // first material's picture
    const char* overlay;        // second material's picture, or null
    Color trail;
    float scale;
    float radius, degreesPerSecond, startAngle, tiltDegrees;
};

// Tints follow the game's mass colours loosely: small bodies blue and green, heavier ones warmer.
const BodyLook BODIES[] = {
    {"Ember", {1.0f, 0.55f, 0.3f, 1.0f}, "", "PLANET_8", {1.0f, 0.45f, 0.2f, 1.0f}, 85.0f, 650.0f, 34.0f, 200.0f, 4.0f},
    {"Tide", {0.35f, 0.6f, 1.0f, 1.0f}, "", "PLANET_2", {0.3f, 0.55f, 1.0f, 1.0f}, 140.0f, 1000.0f, 22.0f, 320.0f, -6.0f},
    {"Earthlike", {1.0f, 1.0f, 1.0f, 1.0f}, "texture_premium_earth", nullptr, {0.3f, 0.9f, 0.7f, 1.0f}, 125.0f, 1450.0f,
     15.0f, 140.0f, 3.0f},
    {"Banded", {1.0f, 1.0f, 1.0f, 1.0f}, "texture_premium_1", nullptr, {1.0f, 0.7f, 0.35f, 1.0f}, 230.0f, 2000.0f, 10.0f,
     20.0f, -3.0f},
    {"Rock", {0.75f, 0.72f, 0.7f, 1.0f}, "ASTEROID", nullptr, {0.8f, 0.8f, 0.85f, 1.0f}, 55.0f, 1250.0f, 27.0f, 75.0f,
     12.0f},
};

void addCamera() {
    GameObject& camera = GameObject::create("Main Camera");
    camera.setTag("MainCamera");
    Camera& view = camera.addComponent<Camera>();
    view.fieldOfView = 50.0f;
    view.nearClipPlane = 5.0f;
    view.farClipPlane = 50000.0f;
    // About 2900 units from the sun, so outside the widest orbit of 2000; aiming 120 below the sun
    // lifts it a little above the centre of the view.
    camera.transform().setPosition({0.0f, 1050.0f, -2700.0f});
    camera.transform().lookAt({0.0f, -120.0f, 0.0f});
}

void addSun() {
    GameObject& sun = GameObject::create("Sun");
    sun.transform().setLocalScale(Vector3(380.0f));
    MeshRenderer& look = sun.addComponent<MeshRenderer>();
    look.materials = {Material{"SUN", {1.0f, 0.78f, 0.35f, 1.0f}, "SUN", 1.0f}};
    Light& light = sun.addComponent<Light>();
    light.color = {1.0f, 0.88f, 0.7f, 1.0f};
    // Reaches well past the widest orbit, 2000 units from the sun.
    light.range = 9000.0f;
    light.intensity = 1.6f;
    // Only the spin is set, so the radius and the orbit speed keep their defaults. Using the orbit
    // component here also puts the sun under the pause button.
    PlaceholderOrbit& spin = sun.addComponent<PlaceholderOrbit>();
    spin.spinDegreesPerSecond = -8.0f;
}

void addBody(const BodyLook& body) {
    GameObject& planet = GameObject::create(body.name);
    planet.transform().setLocalScale(Vector3(body.scale));
    MeshRenderer& look = planet.addComponent<MeshRenderer>();
    look.materials = {Material{body.name, body.tint, body.picture, 0.0f}};
    // A null overlay means a single material: Earthlike has one, while Tide gets PLANET_2 as its
    // second.
    if (body.overlay != nullptr) look.materials.push_back(Material{body.overlay, Color(1.0f), body.overlay, 0.0f});
    TrailRenderer& trail = planet.addComponent<TrailRenderer>();
    trail.time = 6.0f;
    trail.startWidth = body.scale * 0.35f;
    trail.endWidth = 2.0f;
    trail.minVertexDistance = 4.0f;
    // Only the hue comes from the table; its alpha is replaced by 0.75.
    trail.color = {body.trail.r, body.trail.g, body.trail.b, 0.75f};
    PlaceholderOrbit& orbit = planet.addComponent<PlaceholderOrbit>();
    orbit.radius = body.radius;
    orbit.degreesPerSecond = body.degreesPerSecond;
    orbit.angle = body.startAngle;
    orbit.plane = Math::angleAxis(body.tiltDegrees, Math::RIGHT);
    // Comes after the orbit's fields are set, since they decide where the body starts.
    orbit.place();
}

}  // namespace

void buildPlaceholderScreen() {
    RenderSettings::skybox = "skybox_default";
    RenderSettings::ambientLight = {0.06f, 0.06f, 0.09f, 1.0f};
    addCamera();
    addSun();
    for (const BodyLook& body : BODIES) addBody(body);
    buildPlaceholderMenu();
}

}  // namespace orbavel::screens
