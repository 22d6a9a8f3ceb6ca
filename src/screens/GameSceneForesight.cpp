// Where bodies are going, drawn in the scene: the launch path while a launch drag is held, and the
// predicted path of the followed body (or of the body whose options are open). Each path carries
// its outcome in words near its end and a ring where it would hit something.
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "profile/UserDataUtils.h"
#include "scene/CameraTouchManager.h"
#include "scene/ForesightPath.h"
#include "scene/SinglePlanetOptionsInit.h"
#include "screens/GameSceneParts.h"
#include "screens/UiKit.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"

namespace orbavel::screens {

using ui::at;

namespace {

constexpr float MARKER_SIZE = 34.0f;  // pixels
constexpr int RING_PIXELS = 64;

// A white ring with soft edges; the marker's colour tints it.
Sprite ringPicture() {
    Texture ring{"ForesightImpactRing", RING_PIXELS, RING_PIXELS, {}};
    ring.rgba.resize(static_cast<std::size_t>(RING_PIXELS) * RING_PIXELS * 4);
    const float centre = 0.5f * (RING_PIXELS - 1), radius = 0.38f * RING_PIXELS, half = 0.07f * RING_PIXELS;
    for (int y = 0; y < RING_PIXELS; ++y)
        for (int x = 0; x < RING_PIXELS; ++x) {
            const float d = std::hypot(x - centre, y - centre);
            const float alpha = std::clamp(1.0f - std::fabs(d - radius) / half, 0.0f, 1.0f);
            std::uint8_t* p = &ring.rgba[(static_cast<std::size_t>(y) * RING_PIXELS + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    return std::make_shared<const Texture>(std::move(ring));
}

// The body whose future the player is looking at: the one in the options dialog, else the
// followed one.
Planet* watchedBody() {
    if (SinglePlanetOptionsInit* options = SinglePlanetOptionsInit::whileOpen())
        if (Planet* planet = options->planetToUpdate.get()) return planet;
    return CameraTouchManager::planetToFollow.get();
}

// The watched body's forecast, while its path is to be shown and the body is still listed.
ForesightPath::ForecastMaker orbitForecast() {
    if (!UserDataUtils::showOrbitPrediction()) return {};
    const Planet* body = watchedBody();
    const std::optional<std::size_t> at = body != nullptr ? PlanetsModel::listIndexOf(*body) : std::nullopt;
    if (!at) return {};
    return [index = static_cast<std::uint32_t>(*at)] { return ForesightPath::Forecast{SystemState::capture(), index}; };
}

ForesightPath& path(GameObject& layer, std::string name, Color color) {
    GameObject& holder = GameObject::create(name);
    ForesightPath& path = holder.addComponent<ForesightPath>();
    path.color = color;
    Text& words = ui::label(layer, name + "Outcome", at(0.0f, 0.0f, 0.0f, 0.0f, 320.0f, 30.0f), "", 20,
                            TextAnchor::MiddleCenter, color);
    words.raycastTarget = false;
    Image& marker = ui::panel(layer, name + "Impact", at(0.0f, 0.0f, 0.0f, 0.0f, MARKER_SIZE, MARKER_SIZE), color);
    marker.sprite = ringPicture();
    marker.raycastTarget = false;
    // Both are placed by their middle: the words over the path's end, the ring round the impact.
    RectTransform::of(&words.gameObject())->setPivot(Vector2(0.5f));
    RectTransform::of(&marker.gameObject())->setPivot(Vector2(0.5f));
    path.outcomeLabel = &words;
    path.impactMarker = &marker;
    return path;
}

}  // namespace

void buildForesight(CameraTouchManager& controller) {
    // Scaled like the menus, so the words and the ring grow with the window; placed in pixels.
    GameObject& layer = ui::canvas("ForesightCanvas", ui::SCENE_MARKS_LAYER);
    ForesightPath& launch = path(layer, "LaunchPath", ui::ACCENT);
    const Handle<CameraTouchManager> owner(controller);
    launch.watched = [owner] { return owner ? owner->launchForecast() : ForesightPath::ForecastMaker{}; };
    controller.launchPath = &launch;
    ForesightPath& orbit = path(layer, "OrbitPath", ui::HELP);
    orbit.watched = orbitForecast;
}

}  // namespace orbavel::screens
