#pragma once
// CameraTouchManager: the controller on the simulation camera. Each frame it keeps the camera
// behind a followed body, runs a pending automatic flight, lets the camera coast after a gesture
// and turns the touches into camera gestures (rotate about the pivot, pinch to zoom, two-finger
// pan) or into scene actions by menu: erase bodies (Remove), open a body's options, or place,
// size and launch a body (Add). Follow and view commands are offered to the scene's controls.
// The pivot and the follow state are class-wide: they outlive one scene.
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "scene/ForesightPath.h"

namespace orbavel {

class Button;
class Camera;
class Image;
class Planet;
class Slider;
class Toggle;

class CameraTouchManager : public Component {
public:
    // Class-wide state.
    static inline Vector3 cameraPoint{1.0f, 1.0f, 1.0f};   // pivot of rotation and zoom, gaze target
    static inline Handle<Planet> planetToFollow;
    static inline float planetToFollowDistance = 0.0f;     // negative: measured on the next frame
    static inline Vector3 planetToFollowDelta{0.0f};        // offset kept while following
    static inline Handle<Planet> lastAddedPlanet;           // last body created by touch
    static inline std::optional<std::string> lastAddPlanetPersistentMessage;  // help text during creation
    static inline Vector3 cameraPointBeforeAddPlanetZoom{0.0f};
    static inline Vector3 cameraLocationBeforeAddPlanetZoom{0.0f};
    static void reset();

    // Tuning.
    static constexpr float rotationAfterTouchSpeed = 2.0f;
    static constexpr float zoomAfterTouchSpeed = 3.5f;
    static constexpr float moveAfterTouchSpeed = 5.0f;
    static constexpr float minZoomDistance = 500.0f;
    static constexpr float touchTreshold = 5.0f;                     // pixels
    static constexpr float timeTresholdForMovingCameraPoint = 1.5f;  // seconds
    static constexpr float minLerpTreshold = 0.01f;
    static constexpr float autoMoveSpeed = 2.0f;
    static constexpr int maxDistanceToSkipZoomDuringPlanetAdd = 10000;
    static constexpr int distanceToZoomAtDuringPlanetAdd = 5000;
    static constexpr float distanceToMoveWhenTravelingTowardsPoint = 2500.0f;  // per second of long press
    static constexpr float MAX_ROTATION_PER_FRAME = 80.0f;                      // degrees
    // Multiplied by the touch sensitivity when the scene starts.
    float rotationDuringTouchSpeed = 0.025f;  // degrees per pixel
    float zoomDuringTouchSpeed = 3.0f;        // world units per pixel
    float moveDuringTouchSpeed = 5.0f;        // world units per pixel
    int maxMassDistanceWhenPinchingOut = 0;   // pixels, set at start from the screen size

    // Scene references, set by the screen layout before the first frame.
    std::function<void()> fadeScript;              // resets the menu fader's hide countdown
    Handle<Image> addArrowImage;                   // launch arrow, on a canvas: world space is pixels
    std::function<GameObject*()> planetMockTemplate;  // none: the default body template
    Handle<Button> lastAddedPlanetDeleteButton;
    Handle<Toggle> lastAddedPlanetFollowToggle;
    Handle<Slider> lastAddedPlanetSizeSlider;      // 0 to 1
    Handle<Toggle> menuToActivateOnPlanetCreate;   // switched on after each creation
    Handle<ForesightPath> launchPath;              // draws where a release would send the body

    // Set at start.
    Handle<Planet> addPlanetMock;   // the preview body: hidden, no collision volume, not simulated
    Handle<Camera> attachedCamera;
    float addArrowImageRatio = 1.0f;  // arrow x-scale per pixel of drag

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Camera gestures.
    void rotate(float rotationAxisX, float rotationAxisY);
    void zoomInOut(float zoomStep);
    void moveCamera(Vector2 vector);
    void moveCameraPoint(Vector2 touchPoint);
    Vector3 getGlobalPositionForTouch(Vector2 touchPoint) const;
    Planet* getPlanetViaRay(Vector2 touchPosition) const;
    static bool isMinimumTouchTresholdExceeded(Vector2 startPosition, Vector2 currentPosition);
    void resetAllSmoothMoves();
    void resetMove();
    void resetZoom();
    void resetRotation();

    // Placing bodies.
    void updateMockPlanetAccordingToZoomPersentage(float percentage);
    void setPlanetCreateMessageToFinalOne();
    void updatePersistentMessage();
    void zoomInToAddPlanetMock();
    void zoomOutToOriginalAfterPlanetAdded();
    Routine autoZoomInOutSmoothly(Vector3 target, float zoomInOrOutFactor, float tolerance, Vector3 newCameraPoint,
                                  Vector3 newCameraLocation);
    void updateLastPlanetControls();
    void planetAddModeEntered();
    // The body choice of the Add menu: the size slider and a shown preview move to that entry of
    // the mass ladder.
    void planetChoiceChanged();
    void deleteLastAddedPlanet();
    static void notifyPlanetCollision(Planet& planet1, Planet& planet2);

    // Follow and view commands.
    static void followPlanet(Planet* selectedPlanet);
    static void stopToFollowPlanet();
    static void resetFollowPlanetAttributes();
    void followLastAddedPlanet(bool selected);
    void centerToLargestMass();
    void switchBetween2DAnd3D(bool toggle2D);
    void stopPlanetShifts();
    void stopPlanetShiftsAndCenterToLargestMass();
    void resetPlanetsTrails();
    void showHidePlanetsTrails();

    bool isIn2D() const { return is2D; }
    bool isFlightPending() const { return autoMoveTargetPoint.has_value(); }
    bool isPlanetMockVisible() const;
    // Makes the system a release of the drag under way would make, with the launched body to
    // watch; empty unless a launch drag is under way and the path preview is switched on.
    ForesightPath::ForecastMaker launchForecast() const;

private:
    bool isLaunchPathWanted() const;
    void followStep();
    void flightStep();
    void coast();
    void handleTouches();
    void handleOneTouch(const Touch& touch);
    void handleTwoTouches(const Touch& first, const Touch& second);
    void handleAddMenuTouch(const Touch& touch);
    void createFromTouch(Vector2 origin, Vector2 drag, bool cloudMode);
    // One world unit of speed per pixel of drag, in the image plane, opposite to the drag.
    Vector3 launchVelocity(Vector2 drag) const;
    void placePlanetMock();
    void resizePlanetMockByPinch(float fingerDistance, float startDistance);
    void hideArrow();
    // Stretched by `stretch` (finger minus origin), turned by `drag`.
    void showArrow(Vector2 origin, Vector2 stretch, Vector2 drag);
    float distanceToPivot() const;
    Routine enableTrailsAfter(float delaySeconds);

    // Gesture state.
    float touchStartTime = 0.0f;  // seconds
    bool touchStartedOverUi = false;
    bool movingCameraPointTowardsTouch = false;
    std::optional<Vector2> touchStartPositionOne;
    std::optional<Vector2> touchStartPositionTwo;
    Vector2 moveVector{0.0f};       // camera-plane pan per frame
    float lastZoomMagnitude = 0.0f; // pixels between the fingers in the last zoom frame
    float zoomDistance = 0.0f;      // last zoom step
    float rotationX = 0.0f;         // degrees per frame
    float rotationY = 0.0f;
    bool is2D = false;
    std::optional<Vector3> autoMoveTargetPoint;
    std::optional<Vector3> autoMoveOriginalLocation;
    bool mockPlanetSizeChanging = false;
    std::optional<Vector2> addPlanetMockLocation;
    bool zoomedInForCurrentMock = false;  // the creation zoom-in ran for the preview on screen
    struct LaunchAim {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
    };
    std::optional<LaunchAim> launchAim;   // what a release now would launch
    RoutineHandle cameraRoutine;          // the creation zoom in flight
};

}  // namespace orbavel
