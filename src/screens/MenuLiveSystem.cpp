/*
 * Fills the menu's background with a sun and a table of bodies on tilted circular orbits, then
 * sets the main camera drifting round them. The bodies are moved by OrbitingBody on the ordinary
 * frame time, while the camera drifts on unscaled time. The backdrop's tagged camera has to exist
 * beforehand.
 */
#include "screens/MenuLiveSystem.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "screens/LandscapeFraming.h"
#include "screens/OrbitingBody.h"
#include "simulation/PlanetsMaterials.h"
#include "simulation/PlanetsModel.h"

namespace orbavel::screens {

namespace {

struct LiveBody {
    const char* look;
    float mass;       // picks the mass colour, as in the game
    float scale;
    float radius, degreesPerSecond, startAngle, tiltDegrees;
};

const LiveBody BODIES[] = {
    {"PLANET_3", 300.0f, 160.0f, 1500.0f, 26.0f, 40.0f, 5.0f},
    {"texture_premium_earth", 1000.0f, 220.0f, 2300.0f, 17.0f, 200.0f, -4.0f},
    {"PLANET_6", 5000.0f, 260.0f, 3200.0f, 12.0f, 300.0f, 3.0f},
    {"texture_premium_1", 40000.0f, 420.0f, 4400.0f, 8.0f, 110.0f, -2.0f},
    {"ASTEROID", 15.0f, 60.0f, 2700.0f, 14.0f, 20.0f, 9.0f},
};

constexpr Vector3 SUN_AT{0.0f, 0.0f, 0.0f};

// The menu camera circles the system slowly, looking past the sun's left so that the sun stays
// to the right of the menu's buttons.
class DriftingCamera : public Component {
public:
    float angle = 200.0f;  // degrees round the system
    void update() override {
        // At 2.5 degrees a second a full circle takes 144 seconds; the remainder keeps the angle
        // from growing without end.
        angle = std::fmod(angle + 2.5f * Time::unscaledDeltaTime(), 360.0f);
        const float a = glm::radians(angle);
        const Vector3 eye = SUN_AT + Vector3(std::cos(a) * 6800.0f, 2400.0f, std::sin(a) * 6800.0f);
        const Vector3 right = glm::normalize(glm::cross(Math::UP, SUN_AT - eye));
        transform().setPosition(eye);
        // The eye is about 7211 units from the sun (6800 out, 2400 up) and aims 2300 to the side,
        // which leaves the sun about 18 degrees off the centre of the view.
        transform().lookAt(SUN_AT - right * 2300.0f);
    }
};

// The scale sits on an outer object and the look hangs below it as a child. If no look can be
// made, the bare object is still returned, so the caller can go on adding components to it.
GameObject& bodyWithLook(const char* name, const char* look, float mass, float scale) {
    GameObject& body = GameObject::create(name);
    body.transform().setLocalScale(Vector3(scale));
    if (GameObject* visual = PlanetsMaterials::createPlanetUi(std::string(look))) {
        visual->setParent(&body, false);
        const Color tint = PlanetsModel::getDefaultColorForMass(mass);
        auto* mesh = visual->getComponentInChildren<MeshRenderer>(true);
        // Looks that don't support a planet colour keep their own material colour; a light in the
        // look takes the mass colour either way.
        if (mesh != nullptr && !mesh->materials.empty() && PlanetsMaterials::isPlanetColorSupported(std::string(look)))
            mesh->materials[0].color = tint;
        if (auto* light = visual->getComponentInChildren<Light>(true)) light->color = tint;
    }
    return body;
}

}  // namespace

void addMenuLiveSystem() {
    GameObject& sun = bodyWithLook("MenuSun", "SUN", 120000.0f, 700.0f);
    sun.transform().setPosition(SUN_AT);
    if (auto* mesh = sun.getComponentInChildren<MeshRenderer>(true)) mesh->materials[0].color = {1.0f, 0.72f, 0.32f, 1.0f};
    for (const LiveBody& b : BODIES) {
        GameObject& body = bodyWithLook(b.look, b.look, b.mass, b.scale);
        auto& trail = body.addComponent<TrailRenderer>();
        trail.time = 7.0f;
        trail.startWidth = b.scale * 0.3f;
        trail.endWidth = 4.0f;
        trail.minVertexDistance = 2.0f;
        trail.color = PlanetsModel::getDefaultColorForMass(b.mass);
        auto& orbit = body.addComponent<OrbitingBody>();
        orbit.centre = SUN_AT;
        orbit.radius = b.radius;
        orbit.degreesPerSecond = b.degreesPerSecond;
        orbit.angle = b.startAngle;
        orbit.plane = Math::angleAxis(b.tiltDegrees, Math::RIGHT);
        // The orbit has to be set up completely before place(), which puts the body at its start
        // angle now rather than on the first update.
        orbit.place();
    }
    if (GameObject* camera = GameObject::findWithTag("MainCamera")) {
        camera->addComponent<DriftingCamera>().update();
        camera->addComponent<LandscapeFraming>().update();
    }
}

}  // namespace orbavel::screens
