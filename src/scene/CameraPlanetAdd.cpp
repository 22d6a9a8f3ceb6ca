// The Add menu of the touch controller: a tap places the preview body, two fingers or the slider
// size it along the mass ladder, and a release launches it like a slingshot (or spreads an
// asteroid belt in cloud mode). Optional creation zoom brings a far preview closer and back.
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/GameConfigConstants.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "profile/UserDataUtils.h"
#include "scene/CameraTouchManager.h"
#include "scene/MenuManager.h"
#include "scene/ToastMessagesManager.h"
#include "scene/ToastTexts.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"
#include "scene/SystemTimeline.h"

namespace orbavel {

namespace {
constexpr float RADIANS_TO_DEGREES = 57.29578f;
constexpr float MIN_PINCH_SPREAD = 0.1f;  // pixels of spreading below which the preview stays smallest
}  // namespace

// The preview is a single reused body, so its active flag doubles as state: while it is hidden a
// release places it, while it is visible a release launches.
bool CameraTouchManager::isPlanetMockVisible() const {
    const Planet* mock = addPlanetMock.get();
    return mock != nullptr && mock->gameObject().activeSelf();
}

void CameraTouchManager::handleAddMenuTouch(const Touch& touch) {
    // mockPlanetSizeChanging stays set until the last finger is up, so the finger left over from a
    // pinch can neither aim nor launch.
    if (Input::selectedUIElement() != nullptr || mockPlanetSizeChanging) return;
    if (!addArrowImage || !addPlanetMock) {
        updateLastPlanetControls();
        return;
    }
    const bool cloudMode = MenuManager::isAddingAsteroidsCloudEnabled();
    // handleOneTouch has filled the start position before this call. A release that never passed
    // the threshold keeps a drag from the finger's own start, so a still tap far from the preview
    // launches it at rest instead of at the speed of that gap.
    const Vector2 drag = touch.position - *touchStartPositionOne;
    if (touch.phase == TouchPhase::Moved && isMinimumTouchTresholdExceeded(*touchStartPositionOne, touch.position)) {
        // From here on the drag is measured from the preview, wherever the finger started.
        if (!cloudMode && isPlanetMockVisible() && addPlanetMockLocation) touchStartPositionOne = addPlanetMockLocation;
        if ((isPlanetMockVisible() && UserDataUtils::isOrbitNoneEnabled()) || cloudMode)
            showArrow(*touchStartPositionOne, touch.position - *touchStartPositionOne, drag);
        if (!cloudMode && isPlanetMockVisible()) {
            const Vector2 launchDrag = touch.position - *touchStartPositionOne;
            // Set whether or not the arrow is shown, since the forecast path reads it
            // independently of the arrow.
            launchAim = LaunchAim{getGlobalPositionForTouch(*touchStartPositionOne), launchVelocity(launchDrag)};
        }
    } else if (touch.phase == TouchPhase::Ended && (isPlanetMockVisible() || cloudMode)) {
        if (!cloudMode && addPlanetMockLocation) touchStartPositionOne = addPlanetMockLocation;
        createFromTouch(*touchStartPositionOne, drag, cloudMode);
    } else if (touch.phase == TouchPhase::Ended) {
        placePlanetMock();
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) launchAim.reset();
    updateLastPlanetControls();
}

void CameraTouchManager::showArrow(Vector2 origin, Vector2 stretch, Vector2 drag) {
    GameObject& arrow = addArrowImage->gameObject();
    Transform& shape = arrow.transform();
    const Vector3 scale = shape.localScale();
    // start() sets the ratio to the image's x scale divided by its width, so the arrow spans the
    // stretch. An image 200 wide at scale 1 gives 0.005, and a stretch of 300 then gives scale
    // 1.5.
    shape.setLocalScale({glm::length(stretch) * addArrowImageRatio, scale.y, scale.z});
    shape.setPosition({origin.x, origin.y, 0.0f});
    // Points from the preview away from the finger: the launch direction.
    shape.setEulerAngles({0.0f, 0.0f, std::atan2(drag.y, drag.x) * RADIANS_TO_DEGREES + 180.0f});
    arrow.setActive(true);
}

void CameraTouchManager::hideArrow() {
    if (Image* arrow = addArrowImage.get()) arrow->gameObject().setActive(false);
}

void CameraTouchManager::createFromTouch(Vector2 origin, Vector2 drag, bool cloudMode) {
    // Worked out before the flight back can move the camera, because the scene point depends on
    // where the camera stands.
    const Vector3 position = getGlobalPositionForTouch(origin);
    Planet& mock = *addPlanetMock.get();
    hideArrow();
    // Only hidden, not destroyed: its mass and material are still read below for the real body,
    // and the next placement uses it again.
    mock.gameObject().setActive(false);
    zoomOutToOriginalAfterPlanetAdded();
    lastAddPlanetPersistentMessage.reset();
    ToastMessagesManager::setTextToDisplay(GameConfigConstants::PLANET_CREATED_TEXT);
    SystemTimeline::beforePlayerAction(cloudMode ? "belt" : "place");
    if (cloudMode) {
        // Both ends of the drag are taken at the pivot's depth, so the radius depends on the
        // camera's distance from the pivot as well as on the finger's travel.
        const float radius = glm::distance(position, getGlobalPositionForTouch(origin + drag));
        PlanetsModel::addNewAsteroidsCloud(position, radius, transform());
    } else {
        lastAddedPlanet = PlanetsModel::addNewPlanet(mock.Data.Mass, position, launchVelocity(drag),
                                                     mock.Data.MaterialId, transform());
    }
    // With the Add menu left, the next touch turns the camera instead of placing another preview.
    MenuManager::setActiveMenu(Menu::Rotate);
    if (Toggle* menu = menuToActivateOnPlanetCreate.get()) menu->setIsOn(true);
}

// The drag is negated, so the body flies opposite to the pull, and is then turned from the
// camera's axes into the scene's. Pixels become speed one to one: a drag of (30, -40) gives (-30,
// 40, 0) before the turn. A drag no longer than touchTreshold means no launch speed.
Vector3 CameraTouchManager::launchVelocity(Vector2 drag) const {
    return glm::length(drag) > touchTreshold ? transform().transformDirection({-drag.x, -drag.y, 0.0f}) : Vector3(0.0f);
}

// Touch handling clears launchAim, but the menu and the preview can change while a finger is still
// down, so both are checked as well.
bool CameraTouchManager::isLaunchPathWanted() const {
    return launchAim && addPlanetMock && isPlanetMockVisible() && MenuManager::isAddMenuActive() &&
           UserDataUtils::showLaunchPathPreview();
}

// Gives an empty maker when no path is wanted. Otherwise the lambda captures only this, so it
// reads the aim and the preview when it runs, not when it is made.
ForesightPath::ForecastMaker CameraTouchManager::launchForecast() const {
    if (!isLaunchPathWanted()) return {};
    // Run in the same frame: the aim and the preview are still the ones checked above.
    return [this] {
        ForesightPath::Forecast forecast{SystemState::capture(), 0};
        forecast.index = addLaunchedBody(forecast.state, addPlanetMock->Data.Mass, launchAim->position,
                                         launchAim->velocity, transform());
        return forecast;
    };
}

void CameraTouchManager::placePlanetMock() {
    Planet& mock = *addPlanetMock.get();
    // Placed before it is sized, because sizing initialises the body again at whatever position it
    // has.
    mock.transform().setPosition(getGlobalPositionForTouch(*touchStartPositionOne));
    const float chosen = MenuManager::planetToAddSizePercentage();
    updateMockPlanetAccordingToZoomPersentage(chosen);
    if (Slider* slider = lastAddedPlanetSizeSlider.get()) slider->setValueWithoutNotify(chosen);
    mock.gameObject().setActive(true);
    // A screen position: later drags are measured from here, wherever the finger lands.
    addPlanetMockLocation = touchStartPositionOne;
    zoomedInForCurrentMock = false;
    if (UserDataUtils::zoomInOnPlanetCreation() &&
        glm::distance(transform().position(), mock.transform().position()) >
            static_cast<float>(maxDistanceToSkipZoomDuringPlanetAdd))
        zoomInToAddPlanetMock();
    // Has to follow the sizing above, which sets the launch hint; the size hint replaces it until
    // the preview is resized.
    lastAddPlanetPersistentMessage = std::string(GameConfigConstants::PLANET_CREATE_SIZE_TEXT);
    updatePersistentMessage();
}

void CameraTouchManager::resizePlanetMockByPinch(float fingerDistance, float startDistance) {
    // Without a preview there is nothing to size, and no launch hint to give.
    if (!isPlanetMockVisible()) return;
    mockPlanetSizeChanging = true;
    // A pinch sizes from the chosen entry of the ladder (from the smallest for the first entry).
    const float spread = fingerDistance - startDistance;
    const float chosen = MenuManager::planetToAddSizePercentage();
    // Counted from the chosen entry each time, not from the last size, so pinching in never goes
    // below that entry. With a shorter screen side of 800 the full range is 600 pixels: from 0.2,
    // a spread of 150 gives 0.2 + 0.25 = 0.45.
    const float percentage =
        spread <= MIN_PINCH_SPREAD
            ? chosen
            : std::min(1.0f, chosen + spread / static_cast<float>(maxMassDistanceWhenPinchingOut));
    updateMockPlanetAccordingToZoomPersentage(percentage);
    if (Slider* slider = lastAddedPlanetSizeSlider.get()) slider->setValueWithoutNotify(percentage);
}

void CameraTouchManager::planetChoiceChanged() {
    if (MenuManager::isAddingAsteroidsCloudEnabled()) return;
    const float chosen = MenuManager::planetToAddSizePercentage();
    if (Slider* slider = lastAddedPlanetSizeSlider.get()) slider->setValueWithoutNotify(chosen);
    // A hidden preview can wait, as placePlanetMock applies the choice itself.
    if (isPlanetMockVisible()) updateMockPlanetAccordingToZoomPersentage(chosen);
}

void CameraTouchManager::updateMockPlanetAccordingToZoomPersentage(float percentage) {
    Planet* mock = addPlanetMock.get();
    if (mock == nullptr) return;
    constexpr int N = static_cast<int>(PlanetsModel::AVAILABLE_MASSES.size());
    const auto& masses = PlanetsModel::AVAILABLE_MASSES;
    // Maps 0..1 onto the ladder's steps: with 5 masses, 0.6 gives p = 2.4 and i = 2, so the mass
    // lies 40% of the way from masses[2] to masses[3].
    const float p = static_cast<float>(N - 1) * percentage;
    const int i = std::clamp(static_cast<int>(std::floor(p)), 0, N - 1);
    // No material lets the body take its mass's default look: the smallest step an asteroid, the
    // top step a sun, and a planet keeps its look while resized in between.
    std::optional<std::string> material;
    if (i >= 1) {
        const std::optional<std::string>& current = mock->Data.MaterialId;
        const bool asteroid = current && *current == "ASTEROID";
        const bool sun = current && *current == "SUN";
        if (asteroid) mock->transform().setLocalRotation(Math::IDENTITY);
        // Asteroid and sun looks are not carried into the middle steps, so a body leaving either
        // end of the ladder gets the default look of its new mass.
        if (i != N - 1 && !asteroid && !sun) material = current;
    }
    const std::size_t at = static_cast<std::size_t>(i);
    // The top step has no next mass to blend with; reading at + 1 there would run past the array.
    const float mass = i < N - 1 ? masses[at] + (p - static_cast<float>(i)) * (masses[at + 1] - masses[at])
                                 : masses[N - 1];
    // Keeps the position but zeroes the velocity: only the real body created on release gets the
    // launch speed.
    mock->init(mass, mock->transform().position(), Vector3(0.0f), Vector3(PlanetsModel::getDefaultScaleForMass(mass)),
               0.0f, false, false, material);
    setPlanetCreateMessageToFinalOne();
}

void CameraTouchManager::setPlanetCreateMessageToFinalOne() {
    lastAddPlanetPersistentMessage = std::string(GameConfigConstants::PLANET_CREATE_LAUNCH_TEXT);
    updatePersistentMessage();
}

// The message is cleared once a body is created or deleted, so entering the Add menu again brings
// back a hint only while one still applies.
void CameraTouchManager::updatePersistentMessage() {
    if (lastAddPlanetPersistentMessage)
        ToastMessagesManager::setTextToDisplay(*lastAddPlanetPersistentMessage,
                                               UserDataUtils::keepHelpTextOnPlanetCreation());
}

void CameraTouchManager::zoomInToAddPlanetMock() {
    const Vector3 mockPosition = addPlanetMock->transform().position();
    // Both values are saved before the pivot moves to the preview; the flight back needs them.
    cameraLocationBeforeAddPlanetZoom = transform().position();
    cameraPointBeforeAddPlanetZoom = cameraPoint;
    cameraPoint = mockPosition;
    // One flight at a time: two running together would both move the camera, and each would take
    // the other's steps as interference.
    stopRoutine(cameraRoutine);
    // The orientation stays, so the preview stays where it is on screen while the camera closes in.
    cameraRoutine = startRoutine(autoZoomInOutSmoothly(mockPosition, 3.0f,
                                                       static_cast<float>(distanceToZoomAtDuringPlanetAdd),
                                                       mockPosition, Vector3(0.0f)));
    zoomedInForCurrentMock = true;
}

void CameraTouchManager::zoomOutToOriginalAfterPlanetAdded() {
    if (!UserDataUtils::zoomInOnPlanetCreation() || !zoomedInForCurrentMock) return;
    zoomedInForCurrentMock = false;
    stopRoutine(cameraRoutine);
    // The flight back eases to within 300 units of the old location, then covers the rest in one
    // jump, because that location is also passed as the final one.
    cameraRoutine = startRoutine(autoZoomInOutSmoothly(cameraLocationBeforeAddPlanetZoom, 3.0f, 300.0f,
                                                       cameraPointBeforeAddPlanetZoom,
                                                       cameraLocationBeforeAddPlanetZoom));
}

Routine CameraTouchManager::autoZoomInOutSmoothly(Vector3 target, float zoomInOrOutFactor, float tolerance,
                                                  Vector3 newCameraPoint, Vector3 newCameraLocation) {
    float lastDistance = std::numeric_limits<float>::max();
    const float squareTolerance = tolerance * tolerance;
    while (true) {
        const Vector3 position = transform().position();
        const Vector3 toTarget = target - position;
        // A distance of zero fails the tolerance test below, so the division by it is not reached.
        const float distance = glm::length(toTarget);
        // A distance that grows means something else moved the camera: stop flying.
        if (!(glm::dot(toTarget, toTarget) > squareTolerance) || distance > lastDistance) break;
        // Covers a share of what remains, so the flight slows as it nears: factor 3 at 60 frames a
        // second is 5% a frame, 50 units from 1000 away, then 47.5. It would hardly ever arrive
        // exactly, hence the tolerance. The cap keeps a long frame from overshooting.
        const float step = std::min(distance * Time::deltaTime() * zoomInOrOutFactor, distance);
        transform().setPosition(position + toTarget / distance * step);
        lastDistance = distance;
        co_await nextFrame();
    }
    // Also reached when the flight breaks off because the distance grew, but not when the routine
    // is stopped from outside.
    cameraPoint = newCameraPoint;
    // A zero vector means stay where the flight ended, which lets the zoom-in stop short of the
    // preview.
    if (!Math::vectorEquals(newCameraLocation, Vector3(0.0f))) transform().setPosition(newCameraLocation);
}

void CameraTouchManager::updateLastPlanetControls() {
    const bool mockVisible = isPlanetMockVisible();
    // Delete serves both the preview and the last real body, follow needs a real one, and the
    // slider sizes only the preview.
    if (Button* button = lastAddedPlanetDeleteButton.get()) button->interactable = lastAddedPlanet || mockVisible;
    if (Toggle* toggle = lastAddedPlanetFollowToggle.get()) toggle->interactable = static_cast<bool>(lastAddedPlanet);
    if (Slider* slider = lastAddedPlanetSizeSlider.get()) slider->interactable = mockVisible;
}

void CameraTouchManager::planetAddModeEntered() {
    updateLastPlanetControls();
    updatePersistentMessage();
}

void CameraTouchManager::deleteLastAddedPlanet() {
    // The preview goes first: with one showing, a press cancels it and leaves the last real body
    // alone, and a second press removes that body.
    if (isPlanetMockVisible()) {
        addPlanetMock->gameObject().setActive(false);
        zoomOutToOriginalAfterPlanetAdded();
        ToastMessagesManager::setTextToDisplay(GameConfigConstants::PLANET_CREATION_CANCELED_TEXT);
    } else if (Planet* last = lastAddedPlanet.get()) {
        if (Toggle* toggle = lastAddedPlanetFollowToggle.get()) toggle->setIsOn(false);  // stops following it
        SystemTimeline::beforePlayerAction("remove");
        PlanetsModel::removePlanet(last);
        ToastMessagesManager::setTextToDisplay(GameConfigConstants::LAST_PLANET_REMOVED_TEXT);
        // Cleared before the controls are refreshed, so delete and follow go inactive at once.
        lastAddedPlanet.clear();
    }
    updateLastPlanetControls();
    lastAddPlanetPersistentMessage.reset();
}

void CameraTouchManager::notifyPlanetCollision(Planet& planet1, Planet& planet2) {
    Planet* last = lastAddedPlanet.get();
    // Forgotten whichever of the two it was, so a later delete does not act on a body that has
    // been through a collision.
    if (last == &planet1 || last == &planet2) lastAddedPlanet.clear();
}

}  // namespace orbavel
