/*
 * Assembles the splash scene in one call: buildSplashScreen sets the sky and ambient light, then
 * creates the camera, the sun, one planet per row of BODIES and finally the canvas with the title
 * and bar. The Loader is created in that last step and handed to addTitleAndBar, which wires it to
 * a SplashProgress component. From then on the component reads the Loader's progress on each
 * update and turns it into the width of the fill.
 */
#include "screens/SplashScreen.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "screens/LandscapeFraming.h"
#include "screens/OrbitingBody.h"
#include "screens/UiKit.h"
#include "shell/Loader.h"

namespace orbavel::screens {

using ui::at;

namespace {

// Shared by the track and by SplashProgress, so a progress of 1 makes the fill exactly as wide as
// its track.
constexpr float BAR_WIDTH = 420.0f;

// The rows of BODIES are filled in by position, so a field added or moved here has to be moved in
// every row as well.
struct BodyLook {
    const char* name;
    Color tint;           // first material: the mass colour
    const char* picture;  // first material's picture
    const char* overlay;  // second material's picture, or null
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
};

// The bar's fill follows the Loader's progress.
class SplashProgress : public Component {
public:
    // Both are looked up afresh on each update; if either is gone, the fill keeps its last width.
    Handle<Loader> loader;
    Handle<RectTransform> fill;
    void update() override {
        const Loader* source = loader.get();
        RectTransform* bar = fill.get();
        // Only the width changes: progress 0.25 gives 105 units of 420, and the height is written
        // back as it was. Nothing is clamped here, so the fill stays inside the track only while
        // progress is between 0 and 1.
        if (source && bar) bar->setSizeDelta({BAR_WIDTH * source->progress(), bar->sizeDelta().y});
    }
};

void addCamera() {
    GameObject& camera = GameObject::create("Main Camera");
    camera.setTag("MainCamera");
    Camera& view = camera.addComponent<Camera>();
    view.fieldOfView = 50.0f;
    view.nearClipPlane = 5.0f;
    view.farClipPlane = 50000.0f;
    LandscapeFraming& framing = camera.addComponent<LandscapeFraming>();
    framing.landscapeFieldOfView = view.fieldOfView;
    // Run once by hand, after the landscape angle is copied from the camera, rather than waiting
    // for the component's first regular update.
    framing.update();
    camera.transform().setPosition({0.0f, 1350.0f, -3300.0f});
    // Aimed after the move, since the direction depends on where the camera stands. The target is
    // 420 units above the origin, so the origin appears below the middle of the picture.
    camera.transform().lookAt({0.0f, 420.0f, 0.0f});
}

void addSun() {
    GameObject& sun = GameObject::create("Sun");
    sun.transform().setLocalScale(Vector3(380.0f));
    MeshRenderer& look = sun.addComponent<MeshRenderer>();
    look.materials = {Material{"SUN", {1.0f, 0.78f, 0.35f, 1.0f}, "SUN", 1.0f}};
    Light& light = sun.addComponent<Light>();
    light.color = {1.0f, 0.88f, 0.7f, 1.0f};
    light.range = 9000.0f;
    light.intensity = 1.6f;
    // Only the spin is set; the other orbit fields keep the component's defaults.
    sun.addComponent<OrbitingBody>().spinDegreesPerSecond = -8.0f;
}

void addBody(const BodyLook& body) {
    GameObject& planet = GameObject::create(body.name);
    planet.transform().setLocalScale(Vector3(body.scale));
    MeshRenderer& look = planet.addComponent<MeshRenderer>();
    look.materials = {Material{body.name, body.tint, body.picture, 0.0f}};
    // Bodies with an overlay carry two materials, the tinted one first; Earthlike and Banded have
    // a null overlay and keep just one.
    if (body.overlay != nullptr) look.materials.push_back(Material{body.overlay, Color(1.0f), body.overlay, 0.0f});
    TrailRenderer& trail = planet.addComponent<TrailRenderer>();
    trail.time = 6.0f;
    // The trail starts in proportion to the body, 29.75 units for a scale of 85 and 80.5 for 230,
    // and both taper to the same 2.
    trail.startWidth = body.scale * 0.35f;
    trail.endWidth = 2.0f;
    trail.minVertexDistance = 4.0f;
    // The alpha in the table is not used; each trail gets 0.75.
    trail.color = {body.trail.r, body.trail.g, body.trail.b, 0.75f};
    OrbitingBody& orbit = planet.addComponent<OrbitingBody>();
    orbit.radius = body.radius;
    orbit.degreesPerSecond = body.degreesPerSecond;
    orbit.angle = body.startAngle;
    orbit.plane = Math::angleAxis(body.tiltDegrees, Math::RIGHT);
    // Comes last so that it works from this body's radius, angle and plane instead of the
    // defaults.
    orbit.place();
}

void addTitleAndBar(Loader& loader) {
    GameObject& canvas = ui::canvas("Canvas", 0);
    ui::label(canvas, "Title", at(0.5f, 1.0f, 0.0f, -90.0f, 900.0f, 100.0f), "ORBAVEL", 84);
    ui::label(canvas, "Subtitle", at(0.5f, 1.0f, 0.0f, -190.0f, 900.0f, 36.0f), "a gravity sandbox", 24,
              TextAnchor::MiddleCenter, Color{0.7f, 0.8f, 0.95f, 1.0f});
    Image& track = ui::panel(canvas, "ProgressBar", at(0.5f, 0.0f, 0.0f, 70.0f, BAR_WIDTH, 8.0f), ui::BUTTON);
    // Anchor and pivot are both at the track's left middle, so the fill grows to the right from
    // nothing as its width is raised.
    Image& fill = ui::panel(track.gameObject(), "Fill", at(0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 8.0f), ui::ACCENT);
    fill.raycastTarget = false;
    ui::label(canvas, "LoadingText", at(0.5f, 0.0f, 0.0f, 100.0f, 600.0f, 30.0f), "loading", 18,
              TextAnchor::MiddleCenter, Color{0.7f, 0.8f, 0.95f, 1.0f});
    SplashProgress& progress = canvas.addComponent<SplashProgress>();
    progress.loader = loader;
    progress.fill = RectTransform::of(&fill.gameObject());
}

}  // namespace

void buildSplashScreen() {
    RenderSettings::skybox = "skybox_default";
    RenderSettings::ambientLight = {0.06f, 0.06f, 0.09f, 1.0f};
    addCamera();
    addSun();
    for (const BodyLook& body : BODIES) addBody(body);
    addTitleAndBar(GameObject::create("Loader").addComponent<Loader>());
}

}  // namespace orbavel::screens
